// The outputs of `render` and `print` when the disk cannot take them: the old file stays as
// it was, nothing half-written is left beside it, and the status tells.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "model/protection_settings.h"
#include "settings_file/settings_record.h"
#include "tests/render/printer_streams.h"
#include "tests/support/run_program.h"

namespace ovcurve {
namespace {

namespace fs = std::filesystem;
using namespace ovcurve::testing;

// Files in the folder besides the ones the test put there.
std::vector<std::string> Leftovers(const TempDir& dir, const std::vector<std::string>& expected) {
  std::vector<std::string> extra;
  for (const auto& e : fs::directory_iterator(dir.path())) {
    const std::string name = e.path().filename().string();
    if (name != ".stderr" && std::find(expected.begin(), expected.end(), name) == expected.end())
      extra.push_back(name);
  }
  return extra;
}

// A write past 1 KiB fails: more than the old file and the error message, less than any
// of the outputs (the smallest, the PDF of the job here, is about 1.5 KB).
constexpr rlim_t kFullDisk = 1024;

TEST(OutputFailure, AFullDiskLeavesTheOldOutputAsItWas) {
  TempDir dir;
  ProtectionSettings settings;
  SetDefaultSettings(settings);
  WriteFileBytes(dir.File("GOOD.OV1"), EncodeSettingsFile(settings));
  std::string text;
  for (int line = 0; line < 60; ++line) text += "TIME-CURRENT CURVE settings 0123456789\r\n";
  WriteFileBytes(dir.File("job.prn"), test::EpsonFrame(400, 200) + "\x0c" + text);
  struct Case {
    std::vector<std::string> args;
    std::string out;
  };
  const Case cases[] = {
      {{"print", "GOOD.OV1", "--printer", "laserjet", "-o", "old.pdf"}, "old.pdf"},
      {{"print", "GOOD.OV1", "--printer", "laserjet", "-o", "old.prn"}, "old.prn"},
      {{"print", "GOOD.OV1", "--printer", "epson", "-o", "old.png"}, "old.png"},
      {{"render", "job.prn", "-o", "old.pdf"}, "old.pdf"},
      {{"render", "job.prn", "-o", "old.png"}, "old.png"},
  };
  for (const Case& c : cases) {
    WriteFileBytes(dir.File(c.out), "the earlier good output");
    const auto r = RunProgram(dir.path(), c.args, kFullDisk);
    EXPECT_EQ(r.status, 1) << c.out << ": " << r.errors;
    EXPECT_NE(r.errors.find("cannot write"), std::string::npos) << c.out << ": " << r.errors;
    EXPECT_EQ(ReadWholeFile(dir.File(c.out)), "the earlier good output") << c.out;
    EXPECT_EQ(Leftovers(dir, {"GOOD.OV1", "job.prn", c.out}), std::vector<std::string>{}) << c.out;
    fs::remove(dir.File(c.out));
  }
}

// The headless machine's screenshot and screen text (about 1.5 and 2 KB) past a 1 KiB disk.
TEST(OutputFailure, AFullDiskLeavesTheOldScreenshotAsItWas) {
  TempDir dir;
  WriteFileBytes(dir.File("shot.png"), "the earlier screenshot");
  WriteFileBytes(dir.File("shot.txt"), "the earlier screen");
  const auto r = RunProgram(
      dir.path(),
      {"--headless", "--keys", "4", "--screenshot", "shot.png", "--screen-text", "shot.txt"}, 1024);
  EXPECT_NE(r.status, 0);
  EXPECT_NE(r.errors.find("cannot write shot.png"), std::string::npos) << r.errors;
  EXPECT_EQ(ReadWholeFile(dir.File("shot.png")), "the earlier screenshot");
  EXPECT_EQ(ReadWholeFile(dir.File("shot.txt")), "the earlier screen");
  EXPECT_EQ(Leftovers(dir, {"shot.png", "shot.txt"}), std::vector<std::string>{});
}

TEST(OutputFailure, ALinkToAFullDeviceIsAFailure) {
  TempDir dir;
  WriteFileBytes(dir.File("job.prn"), test::EpsonFrame(60, 30));
  fs::create_symlink("/dev/full", dir.File("full.pdf"));
  const auto r = RunProgram(dir.path(), {"render", "job.prn", "-o", "full.pdf"});
  EXPECT_EQ(r.status, 1) << r.errors;
  EXPECT_NE(r.errors.find("No space left on device"), std::string::npos) << r.errors;
  EXPECT_TRUE(fs::is_symlink(dir.File("full.pdf")));  // a device is never renamed over
}

TEST(OutputFailure, ALinkToAFileReplacesTheFileAndKeepsTheLink) {
  TempDir dir;
  WriteFileBytes(dir.File("job.prn"), test::EpsonFrame(60, 30));
  fs::create_directory(dir.File("real"));
  WriteFileBytes(dir.File("real/out.pdf"), "old");
  fs::create_symlink("real/out.pdf", dir.File("link.pdf"));
  const auto r = RunProgram(dir.path(), {"render", "job.prn", "-o", "link.pdf"});
  EXPECT_EQ(r.status, 0) << r.errors;
  EXPECT_TRUE(fs::is_symlink(dir.File("link.pdf")));
  EXPECT_EQ(ReadWholeFile(dir.File("real/out.pdf")).rfind("%PDF-", 0), 0u);
}

}  // namespace
}  // namespace ovcurve
