/*
 * Draws boxes and runs pauses on a Rig, then reads back its screen cells or its machine's clock;
 * the upper-casing test needs no Rig. Each box or pause test builds a Rig of its own, so no screen
 * or clock state passes between tests.
 */
#include "dialog/dialogs.h"

#include <gtest/gtest.h>

#include <iomanip>
#include <ostream>

#include "tests/support/rig.h"

namespace ovcurve {
namespace {

using testing::Rig;

TEST(DrawDoubleBox, FramesWithDoubleLinesAndBlanksTheInside) {
  Rig h;
  for (int r = 1; r <= 8; ++r) PrintAt(h.p, r, 1, std::string(80, 'x'));
  // Top row 2, left column 3, 5 rows and 32 columns: the box covers rows 2 to 6 and columns 3 to
  // 34, with 30 columns between its sides.
  DrawDoubleBox(h.p, {2, 3, 5, 32});
  const std::string top = "\xC9" + std::string(30, '\xCD') + "\xBB";
  const std::string middle = "\xBA" + std::string(30, ' ') + "\xBA";
  const std::string bottom = "\xC8" + std::string(30, '\xCD') + "\xBC";
  EXPECT_EQ(h.Row(2, 3, 34), top);
  for (int r = 3; r <= 5; ++r) EXPECT_EQ(h.Row(r, 3, 34), middle) << "row " << r;
  EXPECT_EQ(h.Row(6, 3, 34), bottom);
  // Nothing outside the box is touched.
  EXPECT_EQ(h.Row(1), std::string(80, 'x'));
  EXPECT_EQ(h.Row(7), std::string(80, 'x'));
  EXPECT_EQ(h.Row(4, 1, 2), "xx");
  EXPECT_EQ(h.Row(4, 35, 80), std::string(46, 'x'));
}

TEST(DrawDoubleBox, UsesTheCurrentColor) {
  Rig h;
  h.p.io.SetTextColor(9);
  DrawDoubleBox(h.p, {4, 3, 3, 32});
  EXPECT_EQ(h.CellColor(4, 3), 9);
  EXPECT_EQ(h.CellColor(6, 34), 9);
}

struct PauseCase {
  double startSeconds;
  int seconds;
};

// Two fixed decimals keep 86399.99 apart from 86400, which the stream's default six digits would
// print alike.
void PrintTo(const PauseCase& c, std::ostream* os) {
  *os << c.seconds << " s from " << std::fixed << std::setprecision(2) << c.startSeconds
      << " s after midnight";
}

class PauseTest : public ::testing::TestWithParam<PauseCase> {};

TEST_P(PauseTest, LastsAtLeastTheSecondsAndEnds) {
  const PauseCase c = GetParam();
  Rig h({.startSeconds = c.startSeconds});
  const double before = h.machine.ElapsedSeconds();
  Pause(h.p, c.seconds);
  const double passed = h.machine.ElapsedSeconds() - before;
  // The lower bound forgives one tick of an 18.2 Hz clock, about 0.055 s: a 2 second pause may
  // last from about 1.945 s to just under 2.2 s.
  EXPECT_GE(passed, c.seconds - 1.0 / 18.2);
  EXPECT_LT(passed, c.seconds + 0.2);
}

INSTANTIATE_TEST_SUITE_P(Clock, PauseTest,
                         ::testing::Values(PauseCase{9 * 3600.0, 2}, PauseCase{9 * 3600.0, 3},
                                           // Spanning midnight, where the clock starts at 0.
                                           PauseCase{86399.0, 2}, PauseCase{86400.0 - 0.01, 2},
                                           PauseCase{9 * 3600.0, 0}));

TEST(UpperCaseKey, LettersOnly) {
  EXPECT_EQ(UpperCaseKey("a"), "A");
  EXPECT_EQ(UpperCaseKey("z"), "Z");
  EXPECT_EQ(UpperCaseKey("1"), "1");
  EXPECT_EQ(UpperCaseKey(key::Extended('a')), key::Extended('a'));
}

}  // namespace
}  // namespace ovcurve
