// A set of PNG pages replaces the set an earlier run left under the same name, touching no
// file but those of the set's exact pattern.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "render/png/earlier_pages.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

namespace ovcurve {
namespace {

namespace fs = std::filesystem;
using ovcurve::testing::RunProgram;
using ovcurve::testing::TempDir;
using ovcurve::testing::WriteFileBytes;

TEST(PngPageSet, OnlyTheExactPatternIsAPageOfTheSet) {
  struct Case {
    const char* name;
    bool page;
  };
  const Case cases[] = {
      {"x-page-1.png", true},
      {"x-page-10.png", true},
      {"x-page-999999.png", true},
      {"x-page-0.png", false},
      {"x-page-03.png", false},
      {"x-page-.png", false},
      {"x-page-3.PNG", false},
      {"X-page-3.png", false},
      {"x-page-3.png.bak", false},
      {"y-page-3.png", false},
      {"x-page-3a.png", false},
      {"x-page--3.png", false},
      {"xx-page-3.png", false},
      {"x.png", false},
      {"x-page-99999999999999999999.png", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsPageOfSet(c.name, "x.png"), c.page) << c.name;
}

std::set<std::string> FilesIn(const std::string& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename());
  return names;
}

// Ten pages, then two, then one: each run leaves its own pages and no earlier one, and the
// files beside them that only look alike stay.
TEST(PngPageSet, ARunLeavesOnlyItsOwnPages) {
  TempDir dir;
  const auto pages = [](int n) {
    std::string stream;
    for (int i = 1; i <= n; ++i) stream += "page " + std::to_string(i) + "\r\n\x0c";
    return stream;
  };
  const std::set<std::string> alike = {"x-page-03.png", "x-page-7.png.bak", "y-page-7.png",
                                       "x-page-7.PNG"};
  for (const std::string& name : alike) WriteFileBytes(dir.File(name), "old");
  WriteFileBytes(dir.File("ten.prn"), pages(10));
  WriteFileBytes(dir.File("two.prn"), pages(2));
  WriteFileBytes(dir.File("one.prn"), pages(1));
  std::set<std::string> inputs = {"ten.prn", "two.prn", "one.prn"};
  const auto expect = [&](std::set<std::string> written) {
    written.insert(alike.begin(), alike.end());
    written.insert(inputs.begin(), inputs.end());
    EXPECT_EQ(FilesIn(dir.path()), written);
  };
  auto r = RunProgram(dir.path(), {"render", "ten.prn", "-o", "x.png", "--dpi", "10"});
  ASSERT_EQ(r.status, 0) << r.errors;
  std::set<std::string> ten;
  for (int i = 1; i <= 10; ++i) ten.insert("x-page-" + std::to_string(i) + ".png");
  expect(ten);
  r = RunProgram(dir.path(), {"render", "two.prn", "-o", "x.png", "--dpi", "10"});
  ASSERT_EQ(r.status, 0) << r.errors;
  expect({"x-page-1.png", "x-page-2.png"});
  r = RunProgram(dir.path(), {"render", "one.prn", "-o", "x.png", "--dpi", "10"});
  ASSERT_EQ(r.status, 0) << r.errors;
  expect({"x.png"});
}

// An earlier page that cannot be removed fails the run with the reason.
TEST(PngPageSet, AnEarlierPageThatIsAFolderFailsTheRun) {
  TempDir dir;
  fs::create_directory(dir.File("x-page-3.png"));
  WriteFileBytes(dir.File("two.prn"), "one\r\n\x0ctwo\r\n\x0c");
  const auto r = RunProgram(dir.path(), {"render", "two.prn", "-o", "x.png", "--dpi", "10"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.errors.find("cannot remove x-page-3.png, a page of an earlier run: it is not a file"),
            std::string::npos)
      << r.errors;
}

}  // namespace
}  // namespace ovcurve
