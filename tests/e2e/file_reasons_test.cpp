// A load or save that fails shows only "Disk Error" on the screen; standard error tells the
// user why, in one line, and the screen stays as it always was.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "tests/support/run_program.h"

namespace ovcurve {
namespace {

using testing::ReadWholeFile;
using testing::RunProgram;
using testing::TempDir;
using testing::WriteFileBytes;

long Lines(const std::string& text) { return std::count(text.begin(), text.end(), '\n'); }

// A settings file the program saved, with one field's 20 bytes replaced.
std::string WithField(const std::string& file, int position, const std::string& text) {
  std::string bytes = file;
  std::string field = text;
  field.resize(20, ' ');
  bytes.replace(static_cast<std::size_t>(position - 1), 20, field);
  return bytes;
}

TEST(FileReasons, AFailedLoadTellsWhyOnOneLine) {
  TempDir dir;
  ASSERT_EQ(RunProgram(dir.path(), {"--headless", "--keys", "1{Esc}SGOOD{Enter}X"}).status, 0);
  const std::string good = ReadWholeFile(dir.File("GOOD.OV1"));
  ASSERT_EQ(good.size(), 222u);
  WriteFileBytes(dir.File("SHORT.OV1"), good.substr(0, 221));
  WriteFileBytes(dir.File("BADIOC.OV1"), WithField(good, 1, " 1e99"));
  WriteFileBytes(dir.File("BADDELAY.OV1"), WithField(good, 21, " 99999\x01"));
  std::filesystem::create_directory(dir.path() / "FOLDER.OV1");
  const struct {
    const char* name;
    const char* says;
  } cases[] = {
      {"NONE", "cannot load NONE.OV1: No such file or directory"},
      {"FOLDER", "cannot load FOLDER.OV1: it is a folder"},
      {"SHORT",
       "cannot load SHORT.OV1: not a settings file the program can load: it holds 221 "
       "bytes of the 222 a settings file has"},
      {"BADIOC",
       "cannot load BADIOC.OV1: not a settings file the program can load: bytes 1 to "
       "20, the field of 1) Inst. Overcurrent, hold \" 1e99\""},
      {"BADDELAY", "bytes 21 to 40, the field of 2) IOC Start Delay, hold \" 99999?\""},
  };
  for (const auto& c : cases) {
    const std::string keys = std::string("1{Esc}L") + c.name + "{Enter}X";
    const auto run =
        RunProgram(dir.path(), {"--headless", "--keys", keys, "--events", "events.jsonl"});
    EXPECT_EQ(run.status, 0) << c.name;
    EXPECT_NE(run.errors.find(c.says), std::string::npos) << run.errors;
    EXPECT_EQ(Lines(run.errors), 1) << run.errors;
    EXPECT_NE(
        ReadWholeFile(dir.File("events.jsonl")).find("\"text\":\"  Load Aborted - Disk Error  \""),
        std::string::npos)
        << "the screen says what it always said: " << c.name;
  }
  const auto loaded = RunProgram(dir.path(), {"--headless", "--keys", "1{Esc}LGOOD{Enter}X"});
  EXPECT_EQ(loaded.errors, "") << "a load that works is silent";
  // print reads settings as L does, and tells the same reason.
  const auto printed =
      RunProgram(dir.path(), {"print", "BADIOC.OV1", "--printer", "epson", "-o", "x.prn"});
  EXPECT_EQ(printed.status, 1);
  EXPECT_NE(printed.errors.find("bytes 1 to 20, the field of 1) Inst. Overcurrent"),
            std::string::npos)
      << printed.errors;
}

TEST(FileReasons, AFailedSaveTellsWhyOnce) {
  TempDir dir;
  std::filesystem::create_directory(dir.path() / "FOLDER.OV1");
  const auto folder = RunProgram(dir.path(), {"--headless", "--keys", "1{Esc}SFOLDER{Enter}X"});
  EXPECT_EQ(folder.errors, "ovcurve: cannot save FOLDER.OV1: it is a folder\n");

  // A folder that may not be written, entered as an ordinary user when the tests run as root.
  if (!testing::OrdinaryUserCanRunTheProgram())
    GTEST_SKIP() << "an ordinary user cannot reach " << OVCURVE_BINARY;
  TempDir locked;
  ASSERT_EQ(RunProgram(locked.path(), {"--headless", "--keys", "1{Esc}SMOTOR{Enter}X"}).status, 0);
  ::chmod(locked.File("MOTOR.OV1").c_str(), 0666);  // the file itself may be written
  ::chmod(locked.path().c_str(), 0555);
  const auto asUser = testing::AsOrdinaryUser;
  const auto replacing =
      RunProgram(locked.path(), {"--headless", "--keys", "1{Esc}SMOTOR{Enter}X"}, asUser);
  const auto creating =
      RunProgram(locked.path(), {"--headless", "--keys", "1{Esc}SNEW{Enter}X"}, asUser);
  ::chmod(locked.path().c_str(), 0700);
  ASSERT_NE(replacing.status, 126) << "could not become an ordinary user";
  EXPECT_EQ(replacing.errors,
            "ovcurve: cannot save MOTOR.OV1: the folder is not writable; a save needs to create "
            "its new file beside MOTOR.OV1\n");
  EXPECT_EQ(creating.errors, "ovcurve: cannot save NEW.OV1: Permission denied\n");
}

// Bytes of a file or a key script quoted on standard error never reach it as control bytes
// (an escape sequence there retitles the window, moves the cursor, rubs out lines), whether
// standard error is a terminal or not.
TEST(FileReasons, QuotedBytesAreNeverControlBytes) {
  TempDir dir;
  ASSERT_EQ(RunProgram(dir.path(), {"--headless", "--keys", "1{Esc}SGOOD{Enter}X"}).status, 0);
  std::string frequency = ReadWholeFile(dir.File("GOOD.OV1"));
  frequency.replace(220, 2, "\x1b]");
  WriteFileBytes(dir.File("ESC.OV1"), frequency);
  const std::string title = "{\x1b]0;title\x07}";
  WriteFileBytes(dir.File("keys.txt"), title);
  const struct {
    std::vector<std::string> args;
    const char* says;
  } kRuns[] = {
      {{"trip", "ESC.OV1"}, "the line frequency is \"?]\""},
      {{"points", "ESC.OV1"}, "the line frequency is \"?]\""},
      {{"compare", "GOOD.OV1", "ESC.OV1", "-o", "sheet.pdf"}, "the line frequency is \"?]\""},
      {{"--headless", "--keys", title}, "unknown key {?]0;title?}"},
      {{"--headless", "--keys-file", "keys.txt"}, "unknown key {?]0;title?}"},
      {{"--headless", "--keys", "1{shot \x1b[2J/no/such.png}{Esc}X"},
       "cannot write ?[2J/no/such.png"},
  };
  for (const auto& run : kRuns) {
    const auto r = RunProgram(dir.path(), run.args);
    EXPECT_NE(r.errors.find(run.says), std::string::npos) << run.says << ": " << r.errors;
    EXPECT_TRUE(std::none_of(r.errors.begin(), r.errors.end(),
                             [](char c) { return (c >= 0 && c < ' ' && c != '\n') || c == 0x7f; }))
        << run.says << ": " << r.errors;
  }
}

}  // namespace
}  // namespace ovcurve
