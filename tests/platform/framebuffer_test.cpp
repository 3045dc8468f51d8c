#include "platform/framebuffer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>

namespace ovcurve {
namespace {

int CountColor(const Framebuffer& fb, int color) {
  int n = 0;
  for (auto p : fb.Pixels()) n += p == color;
  return n;
}

TEST(Framebuffer, ModesHaveTheirSizesAndCells) {
  const struct {
    ScreenMode mode;
    int height, rows, cell;
  } modes[] = {{ScreenMode::Vga, 480, 30, 16},
               {ScreenMode::Ega, 350, 25, 14},
               {ScreenMode::Cga, 200, 25, 8},
               {ScreenMode::Text, 400, 25, 16}};
  for (const auto& m : modes) {
    Framebuffer fb(m.mode);
    EXPECT_EQ(fb.Width(), 640);
    EXPECT_EQ(fb.Height(), m.height);
    EXPECT_EQ(fb.TextRows(), m.rows);
    // A full block on the last cell covers exactly that cell.
    fb.SetColor(14);
    fb.Locate(m.rows, 80);
    fb.Print(std::string(1, static_cast<char>(219)), false);
    EXPECT_EQ(CountColor(fb, fb.Geometry().twoColor ? 15 : 14), 8 * m.cell) << ModeName(m.mode);
    EXPECT_NE(fb.Pixel(639, m.height - 1), 0);
    EXPECT_NE(fb.Pixel(632, m.height - m.cell), 0);
    EXPECT_EQ(fb.Pixel(631, m.height - 1), 0);
  }
}

TEST(Framebuffer, TextCellsAreDrawnWholeAndNeverScroll) {
  Framebuffer fb(ScreenMode::Vga);
  fb.SetColor(15);
  fb.Locate(5, 3);
  fb.Print("AB", false);
  EXPECT_EQ(fb.CursorRow(), 5);
  EXPECT_EQ(fb.CursorColumn(), 5);
  EXPECT_EQ(fb.RowText(5).substr(2, 2), "AB");
  const int lit = CountColor(fb, 15);
  EXPECT_GT(lit, 0);
  fb.Locate(5, 3);
  fb.Print("  ", false);  // blanks erase what was under them
  EXPECT_EQ(CountColor(fb, 15), 0);
  EXPECT_EQ(fb.Cell(5, 3), ' ');

  // Printing on the last row, with or without a line end, never scrolls the screen.
  fb.Locate(1, 1);
  fb.Print("TOP", false);
  fb.Locate(30, 78);
  fb.Print("xyz", true);
  EXPECT_EQ(fb.RowText(1).substr(0, 3), "TOP");
  EXPECT_EQ(fb.RowText(30).substr(77, 3), "xyz");
  EXPECT_EQ(fb.CursorRow(), 30);
  EXPECT_EQ(fb.CursorColumn(), 1);
}

TEST(Framebuffer, LinesIncludeBothEndPointsAndIgnoreOffScreenPixels) {
  Framebuffer fb(ScreenMode::Vga);
  fb.Line(10, 20, 15, 20, 4);
  EXPECT_EQ(CountColor(fb, 4), 6);
  EXPECT_EQ(fb.Pixel(10, 20), 4);
  EXPECT_EQ(fb.Pixel(15, 20), 4);
  fb.Line(100, 50, 100, 40, 2);  // drawn upwards
  EXPECT_EQ(CountColor(fb, 2), 11);
  fb.Line(0, 0, 0, 0, 9);
  EXPECT_EQ(fb.Pixel(0, 0), 9);

  Framebuffer off(ScreenMode::Cga);
  off.Plot(-1, 0, 15);
  off.Plot(640, 10, 15);
  off.Plot(10, 200, 15);
  off.Line(-100, -5, -1, -5, 15);
  EXPECT_EQ(CountColor(off, 15), 0);
  // Far-off end points cost nothing and draw only the visible part.
  off.Line(5, INT_MIN / 2, 5, INT_MAX / 2, 15);
  EXPECT_EQ(CountColor(off, 15), 200);
  off.Line(INT_MIN / 2, INT_MIN / 2, INT_MAX / 2, INT_MAX / 2, 15);
}

TEST(Framebuffer, BoxesFillsAndTheTwoColorMode) {
  Framebuffer fb(ScreenMode::Ega);
  fb.Box(3, 6, 284, 343, 4);
  EXPECT_EQ(fb.Pixel(3, 6), 4);
  EXPECT_EQ(fb.Pixel(284, 343), 4);
  EXPECT_EQ(fb.Pixel(100, 6), 4);
  EXPECT_EQ(fb.Pixel(100, 100), 0);
  EXPECT_EQ(CountColor(fb, 4), 2 * (282 + 338) - 4);

  fb.Locate(2, 5);
  fb.Print("X", false);
  fb.Fill(32, 14, 47, 27, 0);  // covers cell (2, 5) wholly and (2, 6) wholly
  EXPECT_EQ(fb.Cell(2, 5), ' ');

  Framebuffer cga(ScreenMode::Cga);
  cga.Box(3, 3, 284, 196, 4);
  EXPECT_EQ(cga.Pixel(3, 3), 15) << "every colour but black is the foreground";
  cga.SetColor(11);
  cga.Locate(1, 1);
  cga.Print("A", false);
  EXPECT_EQ(CountColor(cga, 11), 0);
}

TEST(Framebuffer, TextGridIsUtf8) {
  Framebuffer fb(ScreenMode::Text);
  fb.Locate(1, 1);
  fb.Print(std::string{static_cast<char>(201), static_cast<char>(205), static_cast<char>(187)},
           false);
  const std::string grid = fb.TextGridUtf8();
  EXPECT_EQ(grid.substr(0, 9), "\u2554\u2550\u2557");
  EXPECT_EQ(std::count(grid.begin(), grid.end(), '\n'), 25);
  fb.SetMode(ScreenMode::Text);
  EXPECT_EQ(fb.RowText(1), std::string(80, ' '));
}

}  // namespace
}  // namespace ovcurve
