#include "shell/main_screen.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "platform/program_end.h"
#include "shell/command_loop.h"
#include "tests/support/rig.h"

namespace ovcurve {
namespace {

using testing::Rig;

TEST(MainScreen, SettingsPanelAtStartUp) {
  Rig s(ScreenMode::Vga);
  DrawMainScreen(s.p);
  const char* expected[] = {
      "    KALDERMONTEX ELEC. CORP.    ", "          ORVELAN-3X            ",
      "  Custom Protection Curve V1.2  ", "   (C) 1991 KALDERMONTEX CORP.  ",
      "                                ", "1) Inst. Overcurrent:        800",
      "2) IOC Start Delay:            1", "3) Locked Rotor Current:     600",
      "4) Ultimate Trip Current:    100", "5) Cold Start Stall Time:     15",
      "6) Frequency:                 60", "7) Jam Trip Current:        1200",
      "8) Jam Start Delay:           60", "9) Jam Run Delay:            240",
      "A) Underload Trip Current:     0", "B) Underload Start Delay:    100",
      "C) Underload Run Delay:       10", "                                ",
      "X-Axis:  Multiples of FLA       ", "Y-Axis:  Time (in seconds)      ",
      "Command (1 to C):               ", "P: Print  S: Save  L: Load      ",
      "H: Help   X: Exit               ",
  };
  for (int row = 2; row <= 24; ++row) {
    EXPECT_EQ(s.Row(row, 3, 34), expected[row - 2]) << "row " << row;
    EXPECT_EQ(s.Row(row, 1, 2) + s.Row(row, 35, 36), "    ") << "row " << row;
  }
}

TEST(MainScreen, ColorsOfThePanel) {
  Rig vga(ScreenMode::Vga);
  DrawMainScreen(vga.p);
  const Framebuffer& fb = vga.Screen();
  EXPECT_EQ(vga.CellColor(2, 9), 11);    // title
  EXPECT_EQ(vga.CellColor(7, 3), 14);    // key
  EXPECT_EQ(vga.CellColor(7, 4), 13);    // rest of the label
  EXPECT_EQ(vga.CellColor(16, 3), 14);   // key A
  EXPECT_EQ(vga.CellColor(7, 32), 15);   // value
  EXPECT_EQ(vga.CellColor(12, 33), 15);  // frequency
  EXPECT_EQ(vga.CellColor(20, 3), 11);   // axis legend
  EXPECT_EQ(vga.CellColor(22, 3), 10);   // command legend
  EXPECT_EQ(vga.CellColor(30, 41), 11);  // decade label
  EXPECT_EQ(fb.Pixel(3, 7), 4);
  EXPECT_EQ(vga.p.io.CurrentColor(), 11);

  Rig cga(ScreenMode::Cga);
  cga.p.io.SetTextColor(2);
  DrawMainScreen(cga.p);
  EXPECT_EQ(cga.p.io.CurrentColor(), 2);  // no colour change in two-colour mode
  for (std::uint8_t c : cga.Screen().Pixels()) ASSERT_TRUE(c == 0 || c == 15);
}

TEST(MainScreen, PanelFrameAndLabelRowsOfEachMode) {
  const struct {
    ScreenMode mode;
    int outerTop, outerBottom, labelRow;
    int timeRows[5];
  } cases[] = {
      {ScreenMode::Vga, 7, 472, 30, {29, 23, 17, 11, 5}},
      {ScreenMode::Ega, 6, 343, 25, {24, 19, 14, 9, 4}},
      {ScreenMode::Cga, 3, 196, 25, {24, 19, 14, 9, 4}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(ModeName(c.mode));
    Rig s(c.mode);
    DrawMainScreen(s.p);
    const Framebuffer& fb = s.Screen();
    const int color = s.p.displayMode.useColor ? 4 : 15;
    // Two outlines, one pixel apart, and nothing just outside or inside them.
    for (int y = c.outerTop; y <= c.outerBottom; ++y) {
      ASSERT_EQ(fb.Pixel(3, y), color) << y;
      ASSERT_EQ(fb.Pixel(284, y), color) << y;
      ASSERT_EQ(fb.Pixel(2, y), 0) << y;
      ASSERT_EQ(fb.Pixel(285, y), 0) << y;
    }
    for (int y = c.outerTop + 1; y <= c.outerBottom - 1; ++y) {
      ASSERT_EQ(fb.Pixel(4, y), color) << y;
      ASSERT_EQ(fb.Pixel(283, y), color) << y;
      if (y > c.outerTop + 1 && y < c.outerBottom - 1) {
        ASSERT_EQ(fb.Pixel(5, y), 0) << y;
      }
    }
    for (int x = 3; x <= 284; ++x) {
      ASSERT_EQ(fb.Pixel(x, c.outerTop), color) << x;
      ASSERT_EQ(fb.Pixel(x, c.outerBottom), color) << x;
      ASSERT_EQ(fb.Pixel(x, c.outerTop - 1), 0) << x;
      ASSERT_EQ(fb.Pixel(x, c.outerBottom + 1), 0) << x;
    }
    for (int x = 4; x <= 283; ++x) {
      ASSERT_EQ(fb.Pixel(x, c.outerTop + 1), color) << x;
      ASSERT_EQ(fb.Pixel(x, c.outerBottom - 1), color) << x;
    }
    EXPECT_EQ(s.Row(c.labelRow, 41, 80), ".1           1          10         100  ");
    const char* times[] = {".01", " .1", "  1", " 10", "100"};
    for (int k = 0; k < 5; ++k) EXPECT_EQ(s.Row(c.timeRows[k], 38, 40), times[k]);
    // Nothing else right of the panel: the graph is drawn by others.
    int labelCells = 0;
    for (int row = 1; row <= fb.TextRows(); ++row)
      for (int col = 36; col <= 80; ++col) labelCells += fb.Cell(row, col) != ' ';
    EXPECT_EQ(labelCells, 8 + 11);
  }
}

TEST(MainScreen, RestoreTitleAreaErasesADialog) {
  Rig s(ScreenMode::Ega);
  DrawMainScreen(s.p);
  const std::vector<std::uint8_t> before = s.Screen().Pixels();
  // A dialog box over rows 2 to 6, columns 3 to 34.
  s.p.io.SetTextColor(9);
  for (int row = 2; row <= 6; ++row) PrintAt(s.p, row, 3, std::string(32, '\xCD'));
  s.p.io.SetTextColor(11);
  RestoreTitleArea(s.p);
  EXPECT_EQ(s.Screen().Pixels(), before);
  EXPECT_EQ(s.Row(5, 3, 34), "   (C) 1991 KALDERMONTEX CORP.  ");
}

TEST(MainScreen, ValuesFromAFileThatDoNotFitTheirPicture) {
  Rig s(ScreenMode::Vga);
  s.p.settings.jamTripCurrent = 125.0f;  // 12500 %
  s.p.settings.coldStallTime = -5;
  s.p.settings.underloadTripCurrent = std::numeric_limits<float>::quiet_NaN();
  s.p.settings.lineFrequency = "x";
  DrawMainScreen(s.p);
  EXPECT_EQ(s.Row(13, 31, 36), "%12500");
  EXPECT_EQ(s.Row(11, 33, 34), "-5");
  EXPECT_EQ(s.Row(16, 32, 35), "%NaN");
  EXPECT_EQ(s.Row(12, 33, 34), "x ");
}

TEST(MainScreen, StartUpShowsTheWholeScreenAndRedrawsFollowTheSettings) {
  Rig s(ScreenMode::Text);
  s.machine.Type("1{Esc}");  // VGA, then leave the help page
  EXPECT_THROW(RunCommandLoop(s.p), ProgramEnd);
  const Framebuffer& fb = s.Screen();
  EXPECT_EQ(s.Row(7, 3, 34), "1) Inst. Overcurrent:        800");
  EXPECT_EQ(s.Row(30, 41, 43), ".1 ");
  EXPECT_EQ(fb.Pixel(324, 463), 4);   // graph frame
  EXPECT_EQ(fb.Pixel(493, 157), 10);  // locked-rotor cross
  EXPECT_EQ(fb.Pixel(421, 1), 15);    // ultimate trip vertical at the top edge

  // A full redraw after a change: 1 cycle at 50 Hz is 20 ms, the tick moves up 8 rows.
  const int tickRow = 462 - 21;
  EXPECT_EQ(fb.Pixel(325 + 177, tickRow), 10);
  s.p.settings.lineFrequency = "50";
  s.machine.Type("{Esc}");  // for the help page that H shows
  RunCommand(s.p, "H");
  EXPECT_EQ(s.Row(12, 33, 34), "50");
  EXPECT_EQ(fb.Pixel(325 + 177, tickRow), 4);  // the old tick is gone, the grid is back
  EXPECT_EQ(fb.Pixel(325 + 177, tickRow - 8), 10);
}

}  // namespace
}  // namespace ovcurve
