#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "print/printouts.h"
#include "tests/print/printout_checks.h"
#include "tests/support/rig.h"

namespace ovcurve {
namespace {

using testing::ByteText;
using testing::ExpectWithin;
using testing::Rig;

constexpr std::size_t kBandLine = 15 + 4 + 1328 + 6 + 2;

std::string TimeLabels() {
  const std::string gap(18, ' ');
  return std::string(13, ' ') + "0.01" + gap + " 0.1" + gap + "  1 " + gap + " 10 " + gap + " 100" +
         gap + "1000\r\n";
}

struct KePrint {
  std::vector<std::string> left, right, bands;
  std::string trailer;

  bool Dot(int row, int column) const {
    return (static_cast<unsigned char>(
                bands[static_cast<std::size_t>(row / 8)][static_cast<std::size_t>(column)]) &
            (128 >> (row % 8))) != 0;
  }
};

KePrint PrintFor(Rig& rig, std::int32_t amps) {
  rig.job.fullLoadAmps = amps;
  PrintKeCurve(rig.job, rig.sink);
  const std::string& bytes = rig.sink.Bytes();
  KePrint print;
  const std::string head = TimeLabels() + ByteText({27, 65, 8});
  EXPECT_TRUE(bytes.starts_with(head));
  std::size_t at = head.size();
  while (at + kBandLine <= bytes.size() && bytes[at] != 27) {
    EXPECT_EQ(bytes.substr(at + 15, 4), ByteText({27, 76, 1328 % 256, 1328 / 256}));
    EXPECT_EQ(bytes.substr(at + kBandLine - 2, 2), "\r\n");
    print.left.push_back(bytes.substr(at, 15));
    print.bands.push_back(bytes.substr(at + 19, 1328));
    print.right.push_back(bytes.substr(at + 19 + 1328, 6));
    at += kBandLine;
  }
  print.trailer = bytes.substr(at);
  return print;
}

TEST(KeCurve, EightySixBandsFramedOnAllSides) {
  Rig rig;
  const KePrint print = PrintFor(rig, 2550);
  ASSERT_EQ(print.bands.size(), 86u);
  EXPECT_EQ(rig.sink.Writes(), 2 + 86 + 4);  // one write per band
  for (std::size_t b = 0; b + 1 < 86; ++b)
    EXPECT_EQ(static_cast<unsigned char>(print.bands[b][1327]), 255) << b;
  // The right edge over the last six rows (252), then the bottom frame line's dot.
  EXPECT_EQ(static_cast<unsigned char>(print.bands[85][1327]), 254);
  for (int c = 0; c < 1328; ++c) {
    ASSERT_TRUE(print.Dot(0, c)) << c;           // 0.5 A grid row at the top
    ASSERT_TRUE(print.Dot(85 * 8 + 5, c)) << c;  // 10000 A grid row, the last one swept
    ASSERT_TRUE(print.Dot(85 * 8 + 6, c)) << c;  // the bottom frame line below it
  }
  EXPECT_EQ(print.trailer,
            ByteText({27, 65, 12}) + TimeLabels() + std::string(63, ' ') + "Time in seconds\r\n\f");
}

TEST(KeCurve, LabelledBands) {
  Rig rig;
  const KePrint print = PrintFor(rig, 1250);
  ASSERT_EQ(print.bands.size(), 86u);
  const struct {
    std::size_t band;
    const char* left;
    const char* right;
  } labelled[] = {
      {6, "             1 ", " 1    "},  {25, "            10 ", " 10   "},
      {37, "Current (Amps) ", "      "}, {39, "FLA:     12.50 ", "      "},
      {45, "           100 ", " 100  "}, {65, "          1000 ", " 1000 "},
      {85, "         10000 ", " 10000"},
  };
  std::size_t next = 0;
  for (std::size_t b = 0; b < print.bands.size(); ++b) {
    if (next < std::size(labelled) && labelled[next].band == b) {
      EXPECT_EQ(print.left[b], labelled[next].left) << b;
      EXPECT_EQ(print.right[b], labelled[next].right) << b;
      ++next;
    } else {
      EXPECT_EQ(print.left[b], std::string(15, ' ')) << b;
      EXPECT_EQ(print.right[b], std::string(6, ' ')) << b;
    }
  }
}

TEST(KeCurve, FullLoadAmpsLabel) {
  const struct {
    std::int32_t amps;
    const char* label;
  } cases[] = {{100, "FLA:      1.00 "}, {100000, "FLA:   1000.00 "}, {2550, "FLA:     25.50 "}};
  for (const auto& c : cases) {
    Rig rig;
    const KePrint print = PrintFor(rig, c.amps);
    ASSERT_EQ(print.bands.size(), 86u);
    EXPECT_EQ(print.left[39], c.label);
  }
}

bool FullRow(const KePrint& print, int row);

// Whether dots `from` to `to` of a row are all set.
bool AllSet(const KePrint& print, int row, int from, int to) {
  for (int c = from; c <= to; ++c)
    if (!print.Dot(row, c)) return false;
  return true;
}

TEST(KeCurve, CurveLinesInAmperes) {
  // Start-up settings at 100 A: UTC 100 A, IOC 800 A, LRC 600 A for 15 s, K 540 x 100².
  // Rows go 0.6277 hundredths of a decade of current apiece from 0.5 A, so I amperes lie
  // about (100 log I + 30.1) / 0.6277 rows down: 100 A on row 367, 800 A on row 510, 600 A
  // on row 491. Columns are 265.5 a decade of time from 0.01 s: 540 s at 1256, the IOC's
  // 8.4375 s at 777, the 15 s stall at 843.
  Rig rig;
  const KePrint print = PrintFor(rig, 10000);
  ASSERT_EQ(print.bands.size(), 86u);
  int ultimate = 0, ioc = 0, cross = 0;
  for (int row = 0; row < 686; ++row) {
    if (FullRow(print, row)) continue;
    if (print.Dot(row, 1310)) {
      // The ultimate trip line from 540 s to the right edge.
      ++ultimate;
      ExpectWithin(row, 363, 370, "row");
      EXPECT_TRUE(AllSet(print, row, 1256, 1327)) << row;
      EXPECT_FALSE(print.Dot(row, 1240)) << row;
    }
    if (print.Dot(row, 1) && print.Dot(row, 700)) {
      // The IOC line from the left edge to its trip time.
      ++ioc;
      ExpectWithin(row, 506, 514, "row");
      EXPECT_TRUE(AllSet(print, row, 0, 777)) << row;
      EXPECT_FALSE(print.Dot(row, 800)) << row;
    }
    if (AllSet(print, row, 830, 856)) {
      ++cross;  // the 27-dot cross bar at the stall time
      ExpectWithin(row, 489, 493, "row");
    }
  }
  // Lines about four rows thick, the rows within 2.1 rows of their current; at 100 A and
  // 600 A one of those rows is a grid line.
  ExpectWithin(ultimate, 3, 4, "ultimate trip line rows");
  ExpectWithin(ioc, 4, 5, "IOC line rows");
  ExpectWithin(cross, 1, 2, "cross bar rows");
}

TEST(KeCurve, UnderloadAtHalfAnAmpereOrLessDrawsNothing) {
  std::string none, tiny, drawn;
  for (auto [ul, out] : {std::pair{0.0f, &none}, {0.4f, &tiny}, {0.9f, &drawn}}) {
    Rig rig;
    rig.job.settings.underloadTripCurrent = ul;
    PrintFor(rig, 100);  // 1.00 A: 0.4 x FLA is 0.4 A, 0.9 x FLA 0.9 A
    *out = rig.sink.Bytes();
  }
  EXPECT_EQ(none, tiny);
  EXPECT_NE(none, drawn);
}

bool FullRow(const KePrint& print, int row) {
  for (int c = 0; c < 1328; ++c)
    if (!print.Dot(row, c)) return false;
  return true;
}

TEST(KeCurve, ElementsBeyondTheGraphAreCutOrAbsent) {
  {
    // The underload line ends at 10667 s, beyond 1000 s: it is drawn to the right edge and
    // no further. Underload 90 A, run delay 10 s (column 796), start delay 100 s.
    Rig rig;
    rig.job.settings.ultimateTripCurrent = 0.85f;
    rig.job.settings.underloadTripCurrent = 0.9f;
    rig.job.settings.lockedRotorCurrent = 12.0f;
    rig.job.settings.coldStallTime = 60;
    const KePrint print = PrintFor(rig, 10000);
    ASSERT_EQ(print.bands.size(), 86u);
    int lineRows = 0;
    float e = -30.1f;
    for (int row = 0; row < 686; ++row, e += 0.6277f) {
      if (std::fabs(e - 195) >= 1.3182f || FullRow(print, row)) continue;
      ++lineRows;
      for (int c = 796; c < 1328; ++c) ASSERT_TRUE(print.Dot(row, c)) << e << " " << c;
      EXPECT_FALSE(print.Dot(row, 793)) << e;
    }
    EXPECT_GE(lineRows, 3);  // the fourth row of the line is the 90 A grid row
  }
  {
    // At 1000 A the overcurrent (16000 A) and jam (12000 A) lie below 10000 A: no line runs
    // in from the left edge on any row but the grid rows.
    Rig rig;
    rig.job.settings.instOvercurrent = 16.0f;
    const KePrint print = PrintFor(rig, 100000);
    ASSERT_EQ(print.bands.size(), 86u);
    for (int row = 0; row < 686; ++row)
      if (!FullRow(print, row)) {
        EXPECT_FALSE(print.Dot(row, 2)) << row;
      }
  }
}

TEST(KeCurve, DelayLinesEndOnTheThermalCurveInAmperes) {
  // At 25.50 A the thermal constant is (6 x 25.5 A)² x 15 s. Jam at 2 x FLA (51 A) meets
  // the curve at 135 s, column 1097; underload at 1.1 x FLA (28.05 A) at 446 s, column
  // 1234. The lines run in from their lower delays: the jam's 60 s start delay at column
  // 1003, the underload's 10 s run delay at 796. The curve's own 13 dots cross each line
  // where it ends; nothing reaches further right.
  Rig rig;
  rig.job.settings.jamTripCurrent = 2.0f;
  rig.job.settings.underloadTripCurrent = 1.1f;
  const KePrint print = PrintFor(rig, 2550);
  ASSERT_EQ(print.bands.size(), 86u);
  int jamRows = 0, underloadRows = 0;
  for (int row = 0; row < 686; ++row) {
    if (FullRow(print, row)) continue;
    if (print.Dot(row, 1003) && print.Dot(row, 1050) && !print.Dot(row, 800)) {
      ++jamRows;
      EXPECT_TRUE(print.Dot(row, 1090)) << row;
      EXPECT_FALSE(print.Dot(row, 1120)) << row;
    }
    if (print.Dot(row, 800) && print.Dot(row, 1200)) {
      ++underloadRows;
      EXPECT_TRUE(print.Dot(row, 1228)) << row;
      EXPECT_FALSE(print.Dot(row, 1250)) << row;
    }
  }
  EXPECT_GE(jamRows, 3);
  EXPECT_GE(underloadRows, 3);
}

}  // namespace
}  // namespace ovcurve
