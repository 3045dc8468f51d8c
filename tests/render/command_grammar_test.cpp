// Every command each printer understands, written out byte by byte as the printers' manuals
// have them (not from the program's own names), followed by a character: the interpreter
// must take the command with exactly its arguments, tell no problem, and print the
// character. A command read with an argument too few leaves a byte that is told as a control
// code; one read with an argument too many swallows the character; one that lost its place
// in the dispatch is told as unknown.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "render/escp_interpreter.h"
#include "render/pcl_interpreter.h"

namespace ovcurve {
namespace {

const std::string kEsc = "\x1b";
// An argument byte that is a control code of its own, so that one left over is told.
const char kArgument = '\x01';

std::string PrintedText(const PrintedJob& job) {
  std::string text;
  for (const Page& page : job.pages)
    for (const TextRun& run : page.text) text += run.text;
  return text;
}

std::string Problems(const PrintedJob& job) {
  std::string all;
  for (const StreamProblem& problem : job.problems) all += problem.what + "; ";
  return all;
}

TEST(CommandGrammar, EveryEscPCommandTakesItsOwnArgumentsAndNoMore) {
  struct Letters {
    int arguments;
    std::string letters;
  };
  const Letters fixed[] = {
      {0, "@PMg012EFGH45<O6789T"},
      {1, "!A3Jj-WSxlQNURtpkwhaqrImsi/%"},
      {2, "$\\ef"},
      {3, ":"},
  };
  std::vector<std::string> commands;
  for (const Letters& group : fixed)
    for (char letter : group.letters)
      commands.push_back(kEsc + letter + std::string(group.arguments, kArgument));
  const std::string oneColumn = std::string{kArgument, '\0', kArgument};
  for (const char* image : {"K", "L", "Y", "Z"}) commands.push_back(kEsc + image + oneColumn);
  for (char mode = 0; mode <= 6; ++mode) commands.push_back(kEsc + "*" + mode + oneColumn);
  commands.push_back(kEsc + "C" + kArgument);                                // lines
  commands.push_back(kEsc + "C" + std::string{'\0', kArgument});             // inches
  commands.push_back(kEsc + "D" + std::string{kArgument, kArgument, '\0'});  // tab stops
  commands.push_back(kEsc + "B" + std::string{kArgument, '\0'});
  commands.push_back(kEsc + "b" + std::string{kArgument, kArgument, '\0'});

  for (const std::string& command : commands) {
    const PrintedJob job = InterpretEscP(command + "X");
    EXPECT_EQ(PrintedText(job), "X") << "ESC " << command[1];
    EXPECT_EQ(Problems(job), "") << "ESC " << command[1];
  }

  // User-defined characters: ESC & NUL first last, then 12 bytes a character; told once.
  const PrintedJob job =
      InterpretEscP(kEsc + "&" + std::string{'\0', 'A', 'B'} + std::string(24, kArgument) + "X");
  EXPECT_EQ(PrintedText(job), "X");
  EXPECT_EQ(Problems(job), "user-defined characters are not printed; ");
}

TEST(CommandGrammar, EveryPclCommandIsUnderstood) {
  const char* commands[] = {
      // ESC and one character.
      "E", "9", "=", "z", "Y", "Z",
      // Page control, text spacing, the cursor by cells, units, the cursor stack, transparent
      // print, line wrap and underline.
      "&l2A", "&l8C", "&l6D", "&l1E", "&l0L", "&l0O", "&l60F", "&l1X", "&l1H", "&l0P", "&l0S",
      "&l0U", "&l0Z", "&l1G", "&l0T", "&l0M", "&k12H", "&k0G", "&k0S", "&a1C", "&a72H", "&a1R",
      "&a72V", "&a0L", "&a80M", "&a0P", "&u300D", "&f0S", "&f1S", "&f1Y", "&f0X", "&p0X", "&s0C",
      "&d0D", "&d@",
      // The cursor in PCL units, raster graphics, rectangles, colour, logical operation, print
      // quality, raster configuration.
      "*p0X", "*p0Y", "*p0R", "*p0P", "*t150R", "*r1A", "*rB", "*rC", "*r3F", "*r80S", "*r80T",
      "*r1U", "*b0M", "*b0W", "*b0Y", "*c10A", "*c10B", "*c72H", "*c72V", "*c0P", "*c1G", "*c1D",
      "*c65E", "*c0F", "*c0T", "*c1K", "*c1L", "*c72X", "*c72Y", "*v0T", "*l252O", "*o0Q", "*g0W",
      // Fonts: the symbol set or a font by number, then the font's attributes.
      "(8U", "(3X", ")8U", ")3X", "(s10H", "(s0P", "(s12V", "(s0S", "(s0B", "(s3T", "(s2Q", "(s0W",
      ")s10H", ")s0P", ")s12V", ")s0S", ")s0B", ")s3T", ")s2Q", ")s0W",
      // Job control.
      "%-12345X", "%0A",
      // Two commands of one family in one escape.
      "*r3f1A", "&l0o6D"};
  for (const char* command : commands) {
    const PrintedJob job = InterpretPcl(kEsc + command + "X");
    EXPECT_EQ(PrintedText(job), "X") << "ESC " << command;
    EXPECT_EQ(Problems(job), "") << "ESC " << command;
  }
}

}  // namespace
}  // namespace ovcurve
