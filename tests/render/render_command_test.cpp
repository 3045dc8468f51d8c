// ovcurve render, run as a user runs it.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/render/printer_streams.h"

namespace ovcurve {
namespace {

namespace fs = std::filesystem;

class RenderCommand : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::path(testing::TempDir()) /
           ("render_cmd_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }
  void Write(const std::string& name, const std::string& bytes) const {
    std::ofstream(Path(name), std::ios::binary) << bytes;
  }
  std::string Read(const std::string& name) const {
    std::ifstream in(Path(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  // Runs the program with the arguments; returns its exit status, standard error in `err`.
  int Run(const std::string& args, std::string& err) const {
    const std::string command = std::string(OVCURVE_BINARY) + " " + args + " 2>" + Path("err.txt");
    const int status = std::system(command.c_str());
    err = Read("err.txt");
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  fs::path dir_;
};

TEST_F(RenderCommand, WritesPdfAndNumberedPngs) {
  Write("job.prn", test::EpsonFrame(60, 30) + "\x0csettings\r\n\x0c\r\n");
  std::string err;
  EXPECT_EQ(Run("render " + Path("job.prn") + " -o " + Path("job.pdf"), err), 0) << err;
  EXPECT_EQ(Read("job.pdf").rfind("%PDF-", 0), 0u);
  EXPECT_EQ(Run("render " + Path("job.prn") + " -o " + Path("job.png") + " --dpi 40", err), 0)
      << err;
  EXPECT_TRUE(fs::exists(Path("job-page-1.png")));
  EXPECT_TRUE(fs::exists(Path("job-page-2.png")));
  EXPECT_FALSE(fs::exists(Path("job-page-3.png")));
  EXPECT_EQ(err, "");
}

TEST_F(RenderCommand, ToldProblemsOnceAndStillWritesThePages) {
  Write("odd.prn", "\x1b~A\x1b~B\x1b~C\r\n\x1bL\x10\x00\xff");
  std::string err;
  EXPECT_EQ(Run("render " + Path("odd.prn") + " -o " + Path("odd.png"), err), 0);
  EXPECT_NE(err.find("unknown ESC/P command ESC ~ skipped (3 times)"), std::string::npos) << err;
  EXPECT_NE(err.find("ends inside a printer command"), std::string::npos) << err;
  EXPECT_EQ(err.find("ESC ~", err.find("ESC ~") + 1), std::string::npos) << err;
  EXPECT_TRUE(fs::exists(Path("odd.png")));
}

TEST_F(RenderCommand, RefusesBadCommandLinesAndMissingInput) {
  std::string err;
  EXPECT_EQ(Run("render " + Path("none.prn") + " -o " + Path("x.pdf"), err), 1);
  EXPECT_NE(err.find("cannot read"), std::string::npos) << err;
  EXPECT_FALSE(fs::exists(Path("x.pdf")));
  Write("a.prn", "hello");
  EXPECT_EQ(Run("render " + Path("a.prn") + " -o " + Path("x.txt"), err), 64);
  EXPECT_NE(err.find(".pdf or .png"), std::string::npos) << err;
  EXPECT_EQ(Run("render " + Path("a.prn"), err), 64);
  EXPECT_EQ(Run("render -o " + Path("x.pdf"), err), 64);
  EXPECT_EQ(Run("render " + Path("a.prn") + " -o " + Path("x.png") + " --dpi 0", err), 64);
  EXPECT_EQ(Run("render " + Path("a.prn") + " -o " + Path("no/such/dir/x.pdf"), err), 1);
  EXPECT_NE(err.find("cannot write"), std::string::npos) << err;
}

}  // namespace
}  // namespace ovcurve
