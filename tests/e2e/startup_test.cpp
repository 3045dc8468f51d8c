// The program run headless from the command line: the start-up menu, its refusals, Quit,
// the three modes, and the ways out of the command loop.
#include <gtest/gtest.h>

#include "tests/support/run_program.h"

namespace ovcurve {
namespace {

using testing::CountLinesWith;
using testing::PngSize;
using testing::ReadLines;
using testing::ReadWholeFile;
using testing::RunProgram;
using testing::TempDir;

TEST(StartUp, QuitLeavesTheMenuOnTheTextScreen) {
  TempDir dir;
  auto r = RunProgram(dir.path(), {"--headless", "--keys", "4", "--screen-text", "screen.txt",
                                   "--events", "events.jsonl", "--screenshot", "menu.png"});
  EXPECT_EQ(r.status, 0) << r.errors;
  const auto screen = ReadLines(dir.File("screen.txt"));
  ASSERT_EQ(screen.size(), 25u);
  const char* menu[] = {"Select Video Mode: ", "  1 - VGA (640x480, 16 Color)",
                        "  2 - EGA (640x350, 16 Color)", "  3 - CGA (640x200, 2 Color)",
                        "  4 - Quit "};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(screen[i].substr(0, std::string(menu[i]).size()), menu[i]);
    EXPECT_EQ(screen[i].size(), 80u);
  }
  const auto events = ReadLines(dir.File("events.jsonl"));
  EXPECT_EQ(CountLinesWith(events, "\"event\":\"mode\""), 0) << "no graphics mode was set";
  EXPECT_NE(events.back().find("\"event\":\"end\",\"status\":0,\"reason\":\"quit\""),
            std::string::npos);
  EXPECT_EQ(PngSize(dir.File("menu.png")), std::make_pair(640, 400));
}

TEST(StartUp, OtherMenuKeysBeepAndTheMenuKeepsWaiting) {
  TempDir dir;
  auto r = RunProgram(dir.path(),
                      {"--headless", "--keys", "5a{Enter}{Esc}{F1}0", "--events", "events.jsonl"});
  EXPECT_EQ(r.status, 3) << "the keys ran out while the menu waited";
  const auto events = ReadLines(dir.File("events.jsonl"));
  EXPECT_EQ(CountLinesWith(events, "\"event\":\"beep\",\"hz\":600,\"ticks\":1"), 6);
  EXPECT_EQ(CountLinesWith(events, "\"event\":\"mode\""), 0);
  EXPECT_NE(events.back().find("\"reason\":\"keys-exhausted\""), std::string::npos);
}

TEST(StartUp, EachModeHasItsScreenSize) {
  const struct {
    const char* key;
    const char* mode;
    int height;
  } modes[] = {{"1", "VGA", 480}, {"2", "EGA", 350}, {"3", "CGA", 200}};
  for (const auto& m : modes) {
    TempDir dir;
    auto r = RunProgram(dir.path(), {"--headless", "--keys", std::string(m.key) + "{Esc}X",
                                     "--screenshot", "final.png", "--events", "events.jsonl"});
    EXPECT_EQ(r.status, 0) << m.mode << r.errors;
    EXPECT_EQ(PngSize(dir.File("final.png")), std::make_pair(640, m.height)) << m.mode;
    const auto events = ReadLines(dir.File("events.jsonl"));
    EXPECT_EQ(CountLinesWith(events, std::string("\"mode\":\"") + m.mode + "\""), 1) << m.mode;
  }
}

TEST(CommandLoop, XLowerCaseXAndEscEndAtOnceInGraphicsMode) {
  for (const char* exitKey : {"X", "x", "{Esc}"}) {
    TempDir dir;
    auto r = RunProgram(dir.path(), {"--headless", "--keys", std::string("1{Esc}") + exitKey,
                                     "--events", "events.jsonl", "--screenshot", "final.png"});
    EXPECT_EQ(r.status, 0) << exitKey << r.errors;
    const auto events = ReadLines(dir.File("events.jsonl"));
    EXPECT_EQ(CountLinesWith(events, "\"mode\":\"TEXT\""), 0) << "the screen stays in VGA";
    EXPECT_NE(events.back().find("\"status\":0,\"reason\":\"exit\""), std::string::npos);
    EXPECT_EQ(PngSize(dir.File("final.png")), std::make_pair(640, 480));
  }
}

TEST(CommandLine, HelpVersionAndBadOptions) {
  TempDir dir;
  EXPECT_EQ(RunProgram(dir.path(), {"--help"}).status, 0);
  EXPECT_EQ(RunProgram(dir.path(), {"--version"}).status, 0);
  auto bad = RunProgram(dir.path(), {"--frobnicate"});
  EXPECT_EQ(bad.status, 64);
  EXPECT_NE(bad.errors.find("unknown option"), std::string::npos);
  auto badKeys = RunProgram(dir.path(), {"--headless", "--keys", "{Bogus}"});
  EXPECT_EQ(badKeys.status, 64);
  EXPECT_NE(badKeys.errors.find("{Bogus}"), std::string::npos);
  EXPECT_EQ(RunProgram(dir.path(), {"--headless", "--clock", "25:00:00"}).status, 64);
}

TEST(CommandLine, LostCapturesAndRunOutKeysAreNotSilent) {
  TempDir dir;
  auto lostShot = RunProgram(
      dir.path(), {"--headless", "--keys", "4", "--screenshot", "no/such/folder/final.png"});
  EXPECT_EQ(lostShot.status, 4) << "a run that lost its screenshot must not look clean";
  auto lostCapture =
      RunProgram(dir.path(), {"--headless", "--keys", "1{Esc}{shot no/such/folder/a.png}X"});
  EXPECT_EQ(lostCapture.status, 4);
  auto ranOut = RunProgram(dir.path(), {"--headless", "--keys", "1"});
  EXPECT_EQ(ranOut.status, 3) << "the status of the run itself wins over a lost capture";
  EXPECT_NE(ranOut.errors.find("scripted keys ran out"), std::string::npos);
}

TEST(CommandLine, SubcommandsRefuseAFolderAsInput) {
  TempDir dir;
  std::filesystem::create_directory(dir.path() / "folder");
  auto render = RunProgram(dir.path(), {"render", "folder", "-o", "x.pdf"});
  EXPECT_EQ(render.status, 1);
  EXPECT_NE(render.errors.find("folder"), std::string::npos);
  auto print = RunProgram(dir.path(), {"print", "folder", "--printer", "epson", "-o", "x.pdf"});
  EXPECT_EQ(print.status, 1);
}

TEST(CommandLine, NoDisplayIsOneClearLineAndStatus2) {
  TempDir dir;
  // Without DISPLAY or WAYLAND_DISPLAY the window cannot open.
  const char* saved = getenv("DISPLAY");
  const std::string keep = saved ? saved : "";
  unsetenv("DISPLAY");
  const char* savedWl = getenv("WAYLAND_DISPLAY");
  const std::string keepWl = savedWl ? savedWl : "";
  unsetenv("WAYLAND_DISPLAY");
  auto r = RunProgram(dir.path(), {});
  if (saved) setenv("DISPLAY", keep.c_str(), 1);
  if (savedWl) setenv("WAYLAND_DISPLAY", keepWl.c_str(), 1);
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.errors.find("--headless"), std::string::npos);
  EXPECT_EQ(std::count(r.errors.begin(), r.errors.end(), '\n'), 1) << r.errors;
}

}  // namespace
}  // namespace ovcurve
