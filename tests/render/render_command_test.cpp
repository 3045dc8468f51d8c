// ovcurve render, run as a user runs it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/render/printer_streams.h"
#include "tests/support/run_program.h"

namespace ovcurve {
namespace {

namespace fs = std::filesystem;
using ovcurve::testing::ReadWholeFile;
using ovcurve::testing::RunProgram;

using ovcurve::testing::WriteFileBytes;
TEST(RenderCommand, WritesPdfAndNumberedPngs) {
  ovcurve::testing::TempDir dir;
  WriteFileBytes(dir.File("job.prn"), test::EpsonFrame(60, 30) + "\x0csettings\r\n\x0c\r\n");
  auto r = RunProgram(dir.path(), {"render", "job.prn", "-o", "job.pdf"});
  EXPECT_EQ(r.status, 0) << r.errors;
  EXPECT_EQ(ReadWholeFile(dir.File("job.pdf")).rfind("%PDF-", 0), 0u);
  r = RunProgram(dir.path(), {"render", "job.prn", "-o", "job.png", "--dpi", "40"});
  EXPECT_EQ(r.status, 0) << r.errors;
  EXPECT_EQ(ovcurve::testing::PngSize(dir.File("job-page-1.png")), std::make_pair(340, 440));
  EXPECT_TRUE(fs::exists(dir.File("job-page-2.png")));
  EXPECT_FALSE(fs::exists(dir.File("job-page-3.png")));
  EXPECT_FALSE(fs::exists(dir.File("job.png")));
  EXPECT_EQ(r.errors, "ovcurve: 2 pages: job-page-1.png, job-page-2.png\n");
}

TEST(RenderCommand, ToldProblemsOnceAndStillWritesThePages) {
  ovcurve::testing::TempDir dir;
  WriteFileBytes(dir.File("odd.prn"), std::string("\x1b~A\x1b~B\x1b~C\r\n\x1bL\x10\x00\xff", 15));
  const auto r = RunProgram(dir.path(), {"render", "odd.prn", "-o", "odd.png"});
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.errors.find("ovcurve: odd.prn: unknown ESC/P command ESC ~ skipped (3 times)\n"),
            std::string::npos)
      << r.errors;
  EXPECT_NE(r.errors.find("ends inside a printer command"), std::string::npos) << r.errors;
  EXPECT_EQ(r.errors.find("ESC ~", r.errors.find("ESC ~") + 1), std::string::npos) << r.errors;
  EXPECT_TRUE(fs::exists(dir.File("odd.png")));
}

TEST(RenderCommand, RefusesBadCommandLinesAndMissingInput) {
  ovcurve::testing::TempDir dir;
  WriteFileBytes(dir.File("a.prn"), "hello");
  struct Refusal {
    std::vector<std::string> args;
    int status;
    const char* message;
  };
  const Refusal refusals[] = {
      {{"render", "none.prn", "-o", "x.pdf"}, 1, "cannot read none.prn"},
      {{"render", "a.prn", "-o", "x.txt"}, 64, ".pdf or .png"},
      {{"render", "a.prn"}, 64, "no output file"},
      {{"render", "-o", "x.pdf"}, 64, "no input file"},
      {{"render", "a.prn", "-o", "x.png", "--dpi", "0"}, 64, "--dpi takes"},
      {{"render", "a.prn", "-o", "x.png", "--language", "ps"}, 64, "--language takes"},
      {{"render", "a.prn", "-o", "no/such/dir/x.pdf"}, 1, "cannot write"},
  };
  for (const auto& refusal : refusals) {
    const auto r = RunProgram(dir.path(), refusal.args);
    EXPECT_EQ(r.status, refusal.status) << refusal.message;
    EXPECT_NE(r.errors.find(refusal.message), std::string::npos) << r.errors;
  }
  EXPECT_FALSE(fs::exists(dir.File("x.pdf")));
  EXPECT_FALSE(fs::exists(dir.File("x.png")));
}

}  // namespace
}  // namespace ovcurve
