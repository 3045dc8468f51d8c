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

TEST(DisplayMode, TheGeometryFitsTheScreenOfEachMode) {
  // What the screen itself does not fix: where the graph ends, the settings panel's inset
  // and the time axis's scale, as the relay's own utility has them.
  const struct {
    ScreenMode mode;
    int graphBottom, panelInset;
    float verticalScale;
  } cases[] = {{ScreenMode::Vga, 462, 8, 1.0f},
               {ScreenMode::Ega, 334, 7, 0.7291664f},
               {ScreenMode::Cga, 190, 4, 0.4166666f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(ModeName(c.mode));
    const DisplayMode d = DisplayModeFor(c.mode);
    const ModeGeometry screen = GeometryOf(c.mode);
    EXPECT_EQ(d.screenMode, c.mode);
    EXPECT_EQ(d.screenHeight, screen.height);
    EXPECT_EQ(d.textRows, screen.textRows);
    EXPECT_EQ(d.useColor, !screen.twoColour);
    EXPECT_EQ(d.graphBottom, c.graphBottom);
    EXPECT_EQ(d.panelInset, c.panelInset);
    EXPECT_EQ(d.verticalScale, c.verticalScale);
    // Three decades of current, 0.1 to 100 x FLA, at the same scale in every mode.
    EXPECT_EQ(d.pixelsPerDecade, 96);
    EXPECT_EQ(d.graphWidth, 3 * d.pixelsPerDecade);
    // The plotting area starts on the row below the outline's top edge (row 0) and ends
    // with room for the outline's bottom edge on the screen; across, it lies right of the
    // 36 columns of the settings panel with room for the outline on both sides.
    EXPECT_EQ(d.graphBottom - d.graphHeight, 1);
    EXPECT_LT(d.graphBottom + 1, screen.height);
    EXPECT_EQ(d.graphLeft, 325);
    EXPECT_GT(d.graphLeft - 1, 36 * 8 - 1);
    EXPECT_LT(d.graphLeft + d.graphWidth + 1, screen.width);
  }
  EXPECT_TRUE(DisplayMode{}.useColor) << "colour until the two-colour mode is chosen";
}

}  // namespace
}  // namespace ovcurve
