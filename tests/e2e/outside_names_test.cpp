// File names and file text are the user's, not the program's: whatever bytes they hold, the
// PDFs' titles read back as the names shown safely, and what reaches a terminal (messages on
// standard error, text reports) carries no control character that could drive it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "settings_file/settings_record.h"
#include "tests/analysis/json_reader.h"
#include "tests/support/example_settings.h"
#include "tests/support/run_program.h"

namespace ovcurve {
namespace {

using testing::ReadWholeFile;
using testing::RunProgram;
using testing::RunProgramWithOutput;
using testing::TempDir;
using testing::WriteFileBytes;

// Names a settings file may have on the disk; the name as a PDF's title shows it (control
// characters and bytes that are not UTF-8 as '?', every other character as itself); and as
// a message or a text report tells it (control characters as '?', a stray byte that is no
// control as it is, so that the user can still find the file by what was said).
const struct {
  const char* what;
  std::string name, shown, told;
} kNames[] = {
    {"an escape sequence", "\x1b]0;title\x07.OV1", "?]0;title?.OV1", "?]0;title?.OV1"},
    {"a byte order mark's bytes", "\xff\xfe.OV1", "??.OV1", "\xff\xfe.OV1"},
    {"the UTF-16BE mark's bytes",
     "\xfe\xff"
     "A.OV1",
     "??A.OV1",
     "\xfe\xff"
     "A.OV1"},
    {"a C1 control",
     "A\xc2\x9b"
     "B.OV1",
     "A?B.OV1", "A?B.OV1"},
    {"a lone C1 byte",
     "A\x9b"
     "B.OV1",
     "A?B.OV1", "A?B.OV1"},
    {"accents and more than 16 bits", "M\xc3\x96TOR\xf0\x9f\x98\x80.OV1",
     "M\xc3\x96TOR\xf0\x9f\x98\x80.OV1", "M\xc3\x96TOR\xf0\x9f\x98\x80.OV1"},
    {"PDF's own markup", "a(b)\\c.OV1", "a(b)\\c.OV1", "a(b)\\c.OV1"},
};

// The Title of a PDF's document information, as pdfinfo reads it (UTF-8).
std::string PdfTitle(const TempDir& dir, const std::string& pdf) {
  const std::string out = dir.File("info.txt");
  const std::string command = "pdfinfo -enc UTF-8 '" + dir.File(pdf) + "' >'" + out + "' 2>&1";
  if (std::system(command.c_str()) != 0) return "(pdfinfo failed: " + ReadWholeFile(out) + ")";
  const std::string info = ReadWholeFile(out);
  const std::string key = "Title:";
  const auto at = info.find(key);
  if (at == std::string::npos) return "(no title)";
  auto from = info.find_first_not_of(' ', at + key.size());
  return info.substr(from, info.find('\n', from) - from);
}

TEST(OutsideNames, PdfTitlesShowTheFileNamesWhateverTheirBytes) {
  if (std::system("command -v pdfinfo >/dev/null 2>&1") != 0) GTEST_SKIP() << "no pdfinfo";
  TempDir dir;
  for (const auto& n : kNames) {
    SCOPED_TRACE(n.what);
    WriteFileBytes(dir.File(n.name), EncodeSettingsFile(testing::SecondExample()));
    ASSERT_EQ(
        RunProgram(dir.path(), {"print", n.name, "--printer", "laserjet", "-o", "job.pdf"}).status,
        0);
    EXPECT_EQ(PdfTitle(dir, "job.pdf"), n.shown + ", HP LaserJet");
    ASSERT_EQ(RunProgram(dir.path(), {"compare", n.name, n.name, "-o", "sheet.pdf"}).status, 0);
    EXPECT_EQ(PdfTitle(dir, "sheet.pdf"), "Review: " + n.shown + " / " + n.shown);
    const std::string stream = n.name.substr(0, n.name.size() - 4) + ".PRN";
    ASSERT_EQ(RunProgram(dir.path(), {"print", n.name, "--printer", "epson", "-o", stream}).status,
              0);
    ASSERT_EQ(RunProgram(dir.path(), {"render", stream, "-o", "pages.pdf"}).status, 0);
    EXPECT_EQ(PdfTitle(dir, "pages.pdf"), n.shown.substr(0, n.shown.size() - 4) + ".PRN");
  }
}

// Every byte below a space other than a line's end or a tab, DEL, and the C1 controls, as
// characters or as lone bytes: what a terminal takes for commands.
bool HoldsControlBytes(const std::string& text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if ((byte < 0x20 && byte != '\n' && byte != '\t') || byte == 0x7f) return true;
    if (byte >= 0x80 && byte < 0xa0 && (i == 0 || static_cast<unsigned char>(text[i - 1]) < 0x80))
      return true;
    if (byte == 0xc2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
        static_cast<unsigned char>(text[i + 1]) < 0xa0)
      return true;
  }
  return false;
}

TEST(OutsideNames, NoControlCharacterOfANameReachesATerminal) {
  TempDir dir;
  WriteFileBytes(dir.File("results.csv"), "current,measured\n2,91.7\n");
  for (const auto& n : kNames) {
    SCOPED_TRACE(n.what);
    WriteFileBytes(dir.File(n.name), EncodeSettingsFile(testing::SecondExample()));
    const std::string missing = "gone" + n.name;
    const std::vector<std::vector<std::string>> runs = {
        {"trip", n.name},
        {"test", "check", n.name, "results.csv"},
        {"show", n.name},
        {"trip", missing},
        {"points", missing},
        {"test", "check", n.name, missing},
        {"show", missing},
        {"print", missing, "--printer", "epson", "-o", "x.prn"},
        {"render", missing, "-o", "x.pdf"},
        {"compare", n.name, missing, "-o", "x.pdf"},
        {"--headless", "--keys", "X", "--keys-file", missing},
        {"--headless", "--keys", "X", "no/such/folder/" + n.name},
    };
    for (const auto& words : runs) {
      const auto run = RunProgramWithOutput(dir.path(), words);
      EXPECT_FALSE(HoldsControlBytes(run.out)) << words[0] << ": " << run.out;
      EXPECT_FALSE(HoldsControlBytes(run.errors)) << words[0] << ": " << run.errors;
      EXPECT_NE(run.out + run.errors, "") << words[0];
    }
    // The text reports name the file as it is shown.
    const auto trip = RunProgramWithOutput(dir.path(), {"trip", n.name});
    EXPECT_EQ(trip.out.rfind(n.told + ": ", 0), 0u) << trip.out;
  }
}

// Text read from a file that a text report shows again: a study's title, written with the
// escapes TOML allows. (A results file with a control character is refused as not text.)
TEST(OutsideNames, NoControlCharacterOfAFilesTextReachesATerminal) {
  TempDir dir;
  WriteFileBytes(dir.File("MOTOR.OV1"), EncodeSettingsFile(testing::SecondExample()));
  const std::string study =
      ReadWholeFile(std::string(OVCURVE_SOURCE_DIR) + "/docs/examples/study.toml");
  const std::string title = "title = \"Pump P-101, motor protection study\"";
  ASSERT_NE(study.find(title), std::string::npos);
  std::string escaped = study;
  escaped.replace(study.find(title), title.size(), "title = \"Pump\\u001b]0;x\\u0007 P-101\"");
  WriteFileBytes(dir.File("study.toml"), escaped);
  WriteFileBytes(dir.File("fuse.csv"),
                 ReadWholeFile(std::string(OVCURVE_SOURCE_DIR) + "/docs/examples/fuse.csv"));
  const struct {
    std::vector<std::string> words;
    const char* shows;
  } kRuns[] = {
      {{"study", "study.toml"}, "Pump?]0;x? P-101"},
  };
  for (const auto& r : kRuns) {
    const auto run = RunProgramWithOutput(dir.path(), r.words);
    EXPECT_FALSE(HoldsControlBytes(run.out)) << r.words[0] << ": " << run.out;
    EXPECT_FALSE(HoldsControlBytes(run.errors)) << r.words[0] << ": " << run.errors;
    EXPECT_NE(run.out.find(r.shows), std::string::npos) << run.out << run.errors;
  }
  // The JSON keeps the title whole, in its own escapes, and parses.
  const auto json = RunProgramWithOutput(dir.path(), {"study", "study.toml", "--format", "json"});
  EXPECT_FALSE(HoldsControlBytes(json.out)) << json.out;
  const auto read = testing::JsonReader(json.out).Read();
  ASSERT_TRUE(read) << json.out;
  EXPECT_NE(json.out.find("Pump\\u001b]0;x\\u0007 P-101"), std::string::npos) << json.out;
}

}  // namespace
}  // namespace ovcurve
