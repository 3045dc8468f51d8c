#include "platform/framebuffer.h"

#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <string>
#include <vector>

namespace ovcurve {
namespace {

int CountColour(const Framebuffer& fb, int colour) {
  int n = 0;
  for (auto p : fb.Pixels()) n += p == colour;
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
    fb.SetColour(14);
    fb.Locate(m.rows, 80);
    fb.Print(std::string(1, static_cast<char>(219)), false);
    EXPECT_EQ(CountColour(fb, fb.Geometry().twoColour ? 15 : 14), 8 * m.cell) << ModeName(m.mode);
    EXPECT_NE(fb.Pixel(639, m.height - 1), 0);
    EXPECT_NE(fb.Pixel(632, m.height - m.cell), 0);
    EXPECT_EQ(fb.Pixel(631, m.height - 1), 0);
  }
}

TEST(Framebuffer, TextCellsAreDrawnWholeAndNeverScroll) {
  Framebuffer fb(ScreenMode::Vga);
  fb.SetColour(15);
  fb.Locate(5, 3);
  fb.Print("AB", false);
  EXPECT_EQ(fb.CursorRow(), 5);
  EXPECT_EQ(fb.CursorColumn(), 5);
  EXPECT_EQ(fb.RowText(5).substr(2, 2), "AB");
  const int lit = CountColour(fb, 15);
  EXPECT_GT(lit, 0);
  fb.Locate(5, 3);
  fb.Print("  ", false);  // blanks erase what was under them
  EXPECT_EQ(CountColour(fb, 15), 0);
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
  EXPECT_EQ(CountColour(fb, 4), 6);
  EXPECT_EQ(fb.Pixel(10, 20), 4);
  EXPECT_EQ(fb.Pixel(15, 20), 4);
  fb.Line(100, 50, 100, 40, 2);  // drawn upwards
  EXPECT_EQ(CountColour(fb, 2), 11);
  fb.Line(0, 0, 0, 0, 9);
  EXPECT_EQ(fb.Pixel(0, 0), 9);

  Framebuffer off(ScreenMode::Cga);
  off.Plot(-1, 0, 15);
  off.Plot(640, 10, 15);
  off.Plot(10, 200, 15);
  off.Line(-100, -5, -1, -5, 15);
  EXPECT_EQ(CountColour(off, 15), 0);
  // Far-off end points cost nothing and draw only the visible part.
  off.Line(5, INT_MIN / 2, 5, INT_MAX / 2, 15);
  EXPECT_EQ(CountColour(off, 15), 200);
  off.Line(INT_MIN / 2, INT_MIN / 2, INT_MAX / 2, INT_MAX / 2, 15);
}

TEST(Framebuffer, BoxesFillsAndTheTwoColourMode) {
  Framebuffer fb(ScreenMode::Ega);
  fb.Box(3, 6, 284, 343, 4);
  EXPECT_EQ(fb.Pixel(3, 6), 4);
  EXPECT_EQ(fb.Pixel(284, 343), 4);
  EXPECT_EQ(fb.Pixel(100, 6), 4);
  EXPECT_EQ(fb.Pixel(100, 100), 0);
  EXPECT_EQ(CountColour(fb, 4), 2 * (282 + 338) - 4);

  fb.Locate(2, 5);
  fb.Print("X", false);
  fb.Fill(32, 14, 47, 27, 0);  // covers cell (2, 5) wholly and (2, 6) wholly
  EXPECT_EQ(fb.Cell(2, 5), ' ');

  Framebuffer cga(ScreenMode::Cga);
  cga.Box(3, 3, 284, 196, 4);
  EXPECT_EQ(cga.Pixel(3, 3), 15) << "every colour but black is the foreground";
  cga.SetColour(11);
  cga.Locate(1, 1);
  cga.Print("A", false);
  EXPECT_EQ(CountColour(cga, 11), 0);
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

namespace ovcurve {
namespace {

// The batched drawings against the one-at-a-time calls they stand for, on two framebuffers
// with the same history: text, lines and clears leave cells that owe their zeros, show text
// or show something else, so that every kind of cell is met at a box's edges and under a
// line. Boxes and rules reach off the screen, start and end inside cells, and include single
// points and slanted lines.
class Twins {
 public:
  explicit Twins(ScreenMode mode, unsigned seed) : fast_(mode), slow_(mode), random_(seed) {}

  int Coord(int range) { return static_cast<int>(random_() % static_cast<unsigned>(range)) - 40; }

  void History() {
    for (int k = 0; k < 6; ++k) {
      const int colour = static_cast<int>(random_() % 16);
      const int row = static_cast<int>(random_() % 32), column = static_cast<int>(random_() % 82);
      std::string text(random_() % 120, ' ');
      for (char& c : text) c = static_cast<char>(random_() % 256);
      const int x1 = Coord(720), y1 = Coord(560), x2 = Coord(720), y2 = Coord(560);
      const bool clear = random_() % 3 == 0;
      for (Framebuffer* fb : {&fast_, &slow_}) {
        fb->SetColour(colour);
        fb->Locate(row, column);
        fb->Print(text, false);
        fb->Line(x1, y1, x2, y2, colour);
        fb->Line(x1, y1, x1, y2, colour);
        if (clear) fb->Clear();
      }
    }
  }

  std::vector<Framebuffer::Rule> SomeRules() {
    std::vector<Framebuffer::Rule> rules;
    const int n = static_cast<int>(random_() % 12);
    for (int i = 0; i < n; ++i) {
      const int x = Coord(720), y = Coord(560);
      switch (random_() % 4) {
        case 0: rules.push_back({x, y, x, Coord(560)}); break;  // upright
        case 1: rules.push_back({x, y, Coord(720), y}); break;  // level
        case 2: rules.push_back({x, y, x, y}); break;           // a point
        default: rules.push_back({x, y, Coord(720), Coord(560)}); break;
      }
    }
    return rules;
  }

  std::vector<Framebuffer::Point> SomePoints() {
    std::vector<Framebuffer::Point> points;
    int x = Coord(720), y = Coord(560);
    for (int i = static_cast<int>(random_() % 40); i > 0; --i) {
      points.push_back({x, y});
      x += static_cast<int>(random_() % 5) - 2;  // mostly within a cell or its neighbours
      y += static_cast<int>(random_() % 5) - 2;
    }
    return points;
  }

  Framebuffer fast_, slow_;
  std::mt19937 random_;
};

void ExpectSameScreens(const Framebuffer& fast, const Framebuffer& slow) {
  ASSERT_EQ(fast.Pixels(), slow.Pixels());
  EXPECT_EQ(fast.TextGridUtf8(), slow.TextGridUtf8());
  EXPECT_EQ(fast.OffScreenAttempts(), slow.OffScreenAttempts());
}

TEST(Framebuffer, BatchedDrawingsLeaveWhatTheirSingleCallsLeave) {
  for (ScreenMode mode : {ScreenMode::Vga, ScreenMode::Ega, ScreenMode::Cga}) {
    for (unsigned seed = 1; seed <= 150; ++seed) {
      SCOPED_TRACE(testing::Message() << ModeName(mode) << " seed " << seed);
      Twins t(mode, seed);
      t.History();
      const int colour = static_cast<int>(t.random_() % 16);
      const auto rules = t.SomeRules();
      switch (seed % 3) {
        case 0: {
          const int x1 = t.Coord(720), y1 = t.Coord(560), x2 = t.Coord(720), y2 = t.Coord(560);
          t.fast_.FillRuled(x1, y1, x2, y2, rules, colour);
          t.slow_.Fill(x1, y1, x2, y2, 0);
          for (const auto& r : rules) t.slow_.Line(r.x1, r.y1, r.x2, r.y2, colour);
          break;
        }
        case 1:
          t.fast_.Rules(rules, colour);
          for (const auto& r : rules) t.slow_.Line(r.x1, r.y1, r.x2, r.y2, colour);
          break;
        default: {
          const auto points = t.SomePoints();
          t.fast_.Plot(points, colour);
          for (const auto& at : points) t.slow_.Plot(at.x, at.y, colour);
        }
      }
      ExpectSameScreens(t.fast_, t.slow_);
    }
  }
}

// A redraw draws the same boxes and lines again and again, with a clear, text and other
// lines between: what an earlier drawing left in a cell that nothing drew in since may be
// kept, and whatever did draw there, read a pixel there, or changed the box or the lines, has
// to be drawn over in full.
TEST(Framebuffer, TheSameBoxesAndLinesDrawnAgainLeaveWhatTheirSingleCallsLeave) {
  for (ScreenMode mode : {ScreenMode::Vga, ScreenMode::Ega, ScreenMode::Cga}) {
    for (unsigned seed = 1; seed <= 40; ++seed) {
      SCOPED_TRACE(testing::Message() << ModeName(mode) << " seed " << seed);
      Twins t(mode, seed);
      // Two of each, so that a drawing is now the same as the last one, now a different one.
      struct Box {
        int x1, y1, x2, y2;
        std::vector<Framebuffer::Rule> rules;
      };
      Box boxes[2];
      for (Box& b : boxes)
        b = {t.Coord(720), t.Coord(560), t.Coord(720), t.Coord(560), t.SomeRules()};
      // Level and upright lines only, the kind a frame has, and any kind.
      std::vector<Framebuffer::Rule> lines[2] = {t.SomeRules(), t.SomeRules()};
      std::erase_if(lines[0], [](const auto& r) { return r.x1 != r.x2 && r.y1 != r.y2; });
      for (int round = 0; round < 12; ++round) {
        const unsigned what = t.random_();
        if (what & 1) t.History();  // drawing here and there, and perhaps a clear
        if (what & 2)
          for (Framebuffer* fb : {&t.fast_, &t.slow_}) fb->Clear();
        if ((what & 12) == 4) {
          const int x = t.Coord(720), y = t.Coord(560);
          EXPECT_EQ(t.fast_.Pixel(x, y), t.slow_.Pixel(x, y));
        }
        const int colour = what & 16 ? 4 : 15;
        const Box& b = boxes[(what >> 5) % 3 == 0];
        const auto& rules = lines[(what >> 7) % 5 == 0];
        const auto box = [&] {
          t.fast_.FillRuled(b.x1, b.y1, b.x2, b.y2, b.rules, colour);
          t.slow_.Fill(b.x1, b.y1, b.x2, b.y2, 0);
          for (const auto& r : b.rules) t.slow_.Line(r.x1, r.y1, r.x2, r.y2, colour);
        };
        const auto rule = [&] {
          t.fast_.Rules(rules, colour);
          for (const auto& r : rules) t.slow_.Line(r.x1, r.y1, r.x2, r.y2, colour);
        };
        // Either over the other: the box over lines in cells that showed nothing else.
        if (what & 2048) {
          rule();
          box();
        } else {
          box();
          rule();
        }
        if ((what >> 9) % 3 == 0) ExpectSameScreens(t.fast_, t.slow_);  // settles every cell
      }
      ExpectSameScreens(t.fast_, t.slow_);
    }
  }
}

// A frame ruled on a cleared screen, then a box filled over part of it: ruling the frame again
// after the next clear draws its lines through the box's cells again.
TEST(Framebuffer, LinesDrawnAgainOverABoxThatCoveredThemAreDrawnInFull) {
  for (ScreenMode mode : {ScreenMode::Vga, ScreenMode::Cga}) {
    SCOPED_TRACE(ModeName(mode));
    Framebuffer fast(mode), slow(mode);
    const auto frame = Framebuffer::BoxSides(3, 3, 284, 150);
    for (int round = 0; round < 2; ++round) {
      fast.Clear();
      slow.Clear();
      fast.Rules(frame, 4);
      for (const auto& r : frame) slow.Line(r.x1, r.y1, r.x2, r.y2, 4);
      // Whole cells, so that the fill is all that drew in them.
      const int h = fast.Geometry().cellHeight;
      fast.FillRuled(0, 2 * h, 103, 6 * h - 1, {}, 4);
      slow.Fill(0, 2 * h, 103, 6 * h - 1, 0);
    }
    fast.Clear();
    slow.Clear();
    fast.Rules(frame, 4);
    for (const auto& r : frame) slow.Line(r.x1, r.y1, r.x2, r.y2, 4);
    ExpectSameScreens(fast, slow);
  }
}

// The graph's box as the screen has it: a frame of two boxes and a grid, over cells that show
// text and cells that owe their zeros, its edges inside cells on the left and right.
TEST(Framebuffer, RuledGraphBoxOverAClearedScreenIsTheFillAndItsLines) {
  for (ScreenMode mode : {ScreenMode::Vga, ScreenMode::Ega, ScreenMode::Cga}) {
    SCOPED_TRACE(ModeName(mode));
    Framebuffer fast(mode), slow(mode);
    const int bottom = fast.Height() - fast.Geometry().cellHeight - 1;
    std::vector<Framebuffer::Rule> rules;
    for (const auto& side : Framebuffer::BoxSides(324, bottom, 614, 0)) rules.push_back(side);
    for (const auto& side : Framebuffer::BoxSides(325, bottom - 1, 613, 1)) rules.push_back(side);
    for (int x = 340; x < 613; x += 29) rules.push_back({x, bottom - 1, x, 1});
    for (int y = 20; y < bottom - 1; y += 37) rules.push_back({325, y, 613, y});
    // Lines through the box and off the screen above it, and on below it.
    rules.push_back({400, -5, 400, 30});
    rules.push_back({401, bottom - 3, 401, fast.Height() + 9});
    rules.push_back({402, bottom - 3, 402, bottom + 4});
    for (Framebuffer* fb : {&fast, &slow}) {
      fb->SetColour(14);
      for (int row = 1; row <= fb->TextRows(); row += 2) {
        fb->Locate(row, 38);
        fb->Print(std::string(43, static_cast<char>(219)), false);
      }
      fb->Clear();
      fb->Locate(3, 40);  // text the box covers in part after the clear
      fb->Print("\xdb\xdb\xdb", false);
    }
    fast.FillRuled(324, bottom, 614, 0, rules, 4);
    slow.Fill(324, bottom, 614, 0, 0);
    for (const auto& r : rules) slow.Line(r.x1, r.y1, r.x2, r.y2, 4);
    ExpectSameScreens(fast, slow);
  }
}

}  // namespace
}  // namespace ovcurve
