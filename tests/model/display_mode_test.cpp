#include "model/display_mode.h"

#include <gtest/gtest.h>

#include "curve/graph_frame.h"
#include "tests/support/rig.h"

namespace ovcurve {
namespace {

using testing::Rig;

// The last column of the time labels left of the graph, and of the screen.
constexpr int kTimeLabelsEnd = 40 * 8 - 1;
constexpr int kScreenRight = 639;

TEST(DisplayMode, TheGraphFillsTheScreenAboveTheCurrentLabelsInEachMode) {
  const struct {
    ScreenMode mode;
    double decadeHeight;  // pixels of one decade of time
  } cases[] = {{ScreenMode::Vga, 96.0}, {ScreenMode::Ega, 69.99997}, {ScreenMode::Cga, 39.99999}};
  for (const auto& c : cases) {
    SCOPED_TRACE(ModeName(c.mode));
    Rig s(c.mode);
    DrawGraphFrame(s.p);
    const DisplayMode& d = s.p.displayMode;
    const Framebuffer& fb = s.Screen();
    // The screen as the mode switch made it.
    EXPECT_EQ(d.screenHeight, fb.Height());
    EXPECT_EQ(d.textRows, fb.TextRows());
    EXPECT_EQ(d.useColor, !fb.Geometry().twoColor);
    // The outer frame runs from the top pixel row down to the current labels' text row,
    // between the time labels and the right edge of the screen.
    const int labelRowTop = (d.textRows - 1) * fb.Geometry().cellHeight;
    const int frameLeft = d.graphLeft - 1, frameRight = d.graphLeft + d.graphWidth + 1;
    EXPECT_GT(frameLeft, kTimeLabelsEnd);
    EXPECT_LE(frameRight, kScreenRight);
    for (int x : {frameLeft, frameRight}) {
      for (int y = 0; y < labelRowTop; ++y) ASSERT_NE(fb.Pixel(x, y), 0) << x << "," << y;
      EXPECT_EQ(fb.Pixel(x, labelRowTop), 0) << x;
    }
    // Three decades of current across; the time decades follow the seven-digit scales.
    EXPECT_EQ(d.graphWidth, 3 * d.pixelsPerDecade);
    EXPECT_NEAR(d.pixelsPerDecade * double{d.verticalScale}, c.decadeHeight, 5e-6);
  }
}

TEST(DisplayMode, ColorUntilTheTwoColorModeIsChosen) {
  // An error box shown before the choice is drawn with colour changes.
  EXPECT_TRUE(DisplayMode{}.useColor);
}

}  // namespace
}  // namespace ovcurve
