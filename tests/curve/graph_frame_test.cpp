#include "curve/graph_frame.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/support/rig.h"

namespace ovcurve {
namespace {

using testing::Rig;

// Offsets in [0, limit) where a whole line of the plotting area is lit: columns (vertical
// lines) or rows (horizontal lines).
std::vector<int> FullLines(const Rig& s, bool vertical) {
  const DisplayMode& d = s.p.displayMode;
  const int limit = vertical ? d.graphWidth : d.graphHeight;
  const int length = vertical ? d.graphHeight : d.graphWidth;
  std::vector<int> lines;
  for (int i = 0; i < limit; ++i) {
    bool full = true;
    for (int j = 0; j <= length && full; ++j) full = (vertical ? s.At(i, j) : s.At(j, i)) != 0;
    if (full) lines.push_back(i);
  }
  return lines;
}

const std::vector<int> kDecadeMultiples = {0,   29,  46,  58,  67,  75,  81,  87,  92,
                                           96,  125, 142, 154, 163, 171, 177, 183, 188,
                                           192, 221, 238, 250, 259, 267, 273, 279, 284};

TEST(GraphFrame, GridLinesOfEachMode) {
  std::vector<int> vgaRows = kDecadeMultiples;
  for (int y : {288, 317, 334, 346, 355, 363, 369, 375, 380, 384, 413, 430, 442, 451, 459})
    vgaRows.push_back(y);
  const struct {
    ScreenMode mode;
    std::vector<int> columns, rows;
  } cases[] = {
      {ScreenMode::Vga, kDecadeMultiples, vgaRows},
      {ScreenMode::Ega, kDecadeMultiples, {0,   21,  33,  42,  49,  54,  59,  63,  67,  70,  91,
                                           103, 112, 119, 124, 129, 133, 137, 140, 161, 173, 182,
                                           189, 194, 199, 203, 207, 210, 231, 243, 252, 259, 264,
                                           269, 273, 277, 280, 301, 313, 322, 329}},
      {ScreenMode::Cga, {0, 96, 192}, {0, 40, 80, 120, 160}},
  };
  for (const auto& c : cases) {
    Rig s(c.mode);
    DrawGraphFrame(s.p);
    EXPECT_EQ(FullLines(s, true), c.columns) << ModeName(c.mode);
    EXPECT_EQ(FullLines(s, false), c.rows) << ModeName(c.mode);
  }
}

// All four edges of the outline are lit in the colour.
void ExpectOutline(const Framebuffer& fb, int x1, int y1, int x2, int y2, int color) {
  for (int x = x1; x <= x2; ++x) {
    ASSERT_EQ(fb.Pixel(x, y1), color) << x << "," << y1;
    ASSERT_EQ(fb.Pixel(x, y2), color) << x << "," << y2;
  }
  for (int y = y1; y <= y2; ++y) {
    ASSERT_EQ(fb.Pixel(x1, y), color) << x1 << "," << y;
    ASSERT_EQ(fb.Pixel(x2, y), color) << x2 << "," << y;
  }
}

TEST(GraphFrame, DoubleOutlineErasesWhatWasThere) {
  const struct {
    ScreenMode mode;
    int bottom, color;
  } cases[] = {{ScreenMode::Vga, 462, 4}, {ScreenMode::Ega, 334, 4}, {ScreenMode::Cga, 190, 15}};
  for (const auto& c : cases) {
    SCOPED_TRACE(ModeName(c.mode));
    Rig s(c.mode);
    s.p.io.FillBox(0, 0, 639, s.Screen().Height() - 1, 14);
    DrawGraphFrame(s.p);
    const Framebuffer& fb = s.Screen();
    ExpectOutline(fb, 324, 0, 614, c.bottom + 1, c.color);
    ExpectOutline(fb, 325, 1, 613, c.bottom, c.color);
    // Inside the plotting area, off the grid lines, the old picture is gone.
    EXPECT_EQ(s.At(100, 10), 0);
    EXPECT_EQ(s.At(287, s.p.displayMode.graphHeight - 1), 0);
    // Outside the frame nothing was touched.
    EXPECT_EQ(fb.Pixel(323, 100), c.mode == ScreenMode::Cga ? 15 : 14);
    EXPECT_EQ(fb.Pixel(615, 100), c.mode == ScreenMode::Cga ? 15 : 14);
  }
}

TEST(GraphFrame, LeavesTheGridColorCurrentOnlyInColorModes) {
  Rig vga(ScreenMode::Vga);
  vga.p.io.SetTextColor(11);
  DrawGraphFrame(vga.p);
  EXPECT_EQ(vga.p.io.CurrentColor(), 4);
  EXPECT_EQ(vga.At(96, 100), 4);

  Rig cga(ScreenMode::Cga);
  cga.p.io.SetTextColor(3);
  DrawGraphFrame(cga.p);
  EXPECT_EQ(cga.p.io.CurrentColor(), 3);  // no colour change in two-colour mode
  EXPECT_EQ(cga.At(96, 100), 15);
  EXPECT_EQ(cga.At(288, 100), 15);  // the 100 x FLA line lies on the frame's inner edge
}

}  // namespace
}  // namespace ovcurve
