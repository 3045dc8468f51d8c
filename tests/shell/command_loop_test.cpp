#include "shell/command_loop.h"

#include <gtest/gtest.h>

#include "dialog/dialogs.h"
#include "state/display_mode.h"

namespace ovcurve {
namespace {

TEST(CommandLoop, KeysDispatchAfterUpperCasing) {
  const struct {
    const char* key;
    Command command;
  } cases[] = {
      {"1", Command::EditPercent4}, {"3", Command::EditPercent4}, {"7", Command::EditPercent4},
      {"4", Command::EditPercent3}, {"a", Command::EditPercent3}, {"2", Command::EditWhole2},
      {"5", Command::EditWhole2},   {"8", Command::EditWhole2},   {"c", Command::EditWhole2},
      {"9", Command::EditWhole3},   {"b", Command::EditWhole3},   {"6", Command::ToggleFrequency},
      {"l", Command::Load},         {"S", Command::Save},         {"p", Command::Print},
      {"x", Command::Exit},         {"\x1b", Command::Exit},      {"H", Command::Help},
      {"Z", Command::Help},         {" ", Command::Help},         {"\r", Command::Help},
      {"0", Command::Help},         {"D", Command::Help},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CommandForKey(UpperCaseKey(c.key)), c.command) << c.key;
  // Function and cursor keys, and an extended key whose scan code is a letter's code.
  for (int scan : {59, 68, 72, 80, 133, int{'X'}, int{'1'}})
    EXPECT_EQ(CommandForKey(UpperCaseKey(std::string(1, '\0') + static_cast<char>(scan))),
              Command::Help)
        << scan;
}

TEST(DisplayMode, GeometryPerMode) {
  const struct {
    ScreenMode mode;
    int height, rows, inset, bottom, graphHeight;
    float scale;
    bool colour;
  } cases[] = {{ScreenMode::Vga, 480, 30, 8, 462, 461, 1.0f, true},
               {ScreenMode::Ega, 350, 25, 7, 334, 333, 0.7291664f, true},
               {ScreenMode::Cga, 200, 25, 4, 190, 189, 0.4166666f, false}};
  for (const auto& c : cases) {
    const DisplayMode d = DisplayModeFor(c.mode);
    EXPECT_EQ(d.screenHeight, c.height);
    EXPECT_EQ(d.textRows, c.rows);
    EXPECT_EQ(d.panelInset, c.inset);
    EXPECT_EQ(d.graphBottom, c.bottom);
    EXPECT_EQ(d.graphHeight, c.graphHeight);
    EXPECT_EQ(d.verticalScale, c.scale);
    EXPECT_EQ(d.useColor, c.colour);
    EXPECT_EQ(d.graphLeft, 325);
    EXPECT_EQ(d.graphWidth, 288);
    EXPECT_EQ(d.pixelsPerDecade, 96);
  }
  EXPECT_TRUE(DisplayMode{}.useColor) << "colour until the two-colour mode is chosen";
}

}  // namespace
}  // namespace ovcurve
