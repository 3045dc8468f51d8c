#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "curve/graph_geometry.h"
#include "print/printouts.h"
#include "tests/print/print_rig.h"

namespace ovcurve {
namespace {

using testing_print::ByteText;
using testing_print::PrintRig;

// An Epson/IBM printout taken apart: its bands, their labels and the text under the graph.
struct EpsonPrint {
  int q = 0;
  std::vector<std::string> labels;
  std::vector<std::string> bands;
  std::string trailer;

  bool Dot(int row, int column) const {
    return (static_cast<unsigned char>(bands[static_cast<std::size_t>(row / 8)]
                                            [static_cast<std::size_t>(column)]) &
            (128 >> (row % 8))) != 0;
  }
  int Rows() const { return static_cast<int>(bands.size()) * 8; }
  bool FullRow(int row) const {
    for (int c = 0; c < q; ++c)
      if (!Dot(row, c)) return false;
    return true;
  }
};

EpsonPrint Parse(const std::string& bytes, int q) {
  EpsonPrint print;
  print.q = q;
  EXPECT_EQ(bytes.substr(0, 5), ByteText({27, 65, 8, 13, 10}));
  const std::string header = ByteText({27, 76, q % 256, q / 256});
  std::size_t at = 5;
  while (at < bytes.size() && bytes[at] != 27) {
    EXPECT_EQ(bytes.substr(at + 12, 4), header) << "band " << print.bands.size();
    EXPECT_EQ(bytes.substr(at + 16 + static_cast<std::size_t>(q), 2), "\r\n");
    print.labels.push_back(bytes.substr(at, 12));
    print.bands.push_back(bytes.substr(at + 16, static_cast<std::size_t>(q)));
    at += 18 + static_cast<std::size_t>(q);
  }
  print.trailer = bytes.substr(at);
  return print;
}

EpsonPrint PrintAt(PrintRig& rig, float scale) {
  rig.p.printScale = scale;
  rig.StorePoints();
  PrintEpsonCurve(rig.p);
  return Parse(rig.Bytes(), static_cast<int>(std::nearbyint(scale * 360)));
}

// The row positions of the sweep, accumulated in single precision as the printout does.
std::vector<float> RowPositions(float scale) {
  const float step = -(1.3888888f / scale);
  std::vector<float> rows;
  for (float a = 300.0f; a >= -200.0f; a += step) rows.push_back(a);
  return rows;
}

int X(float current, float scale) {
  return static_cast<int>(std::nearbyint((120 * Log10(current) + 120) * scale));
}

TEST(EpsonCurve, BandsAndTextAtEachScale) {
  const struct {
    float scale;
    int q, qLow, bands, rows, lastByte;
    const char* closingLabel;
    int gap, indent, fullRows;
  } cases[] = {
      {0.75f, 270, 14, 34, 271, 255, "        .01 ", 5, 7, 47},
      {1.00f, 360, 104, 46, 361, 192, "        .01 ", 7, 10, 47},
      {1.25f, 450, 194, 57, 450, 224, "            ", 10, 14, 46},
      // 288 rows fill 36 bands exactly: the closing band holds the bottom edge alone.
      {0.80f, 288, 32, 37, 288, 128, "            ", 5, 8, 46},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scale);
    PrintRig rig;
    const EpsonPrint print = PrintAt(rig, c.scale);
    EXPECT_EQ(print.q, c.q);
    EXPECT_EQ(rig.Bytes()[5 + 14], static_cast<char>(c.qLow));
    EXPECT_EQ(RowPositions(c.scale).size(), static_cast<std::size_t>(c.rows));
    ASSERT_EQ(print.bands.size(), static_cast<std::size_t>(c.bands));
    for (std::size_t b = 0; b + 1 < print.bands.size(); ++b)
      EXPECT_EQ(static_cast<unsigned char>(print.bands[b].back()), 255) << b;
    EXPECT_EQ(static_cast<unsigned char>(print.bands.back().back()), c.lastByte);
    EXPECT_EQ(print.labels.back(), c.closingLabel);
    EXPECT_EQ(print.labels.front(), "       1000 ");
    // Sent as built: the set-up, one write per band, the spacing reset, five text lines and
    // the form feed.
    EXPECT_EQ(rig.printer->writes, 1 + c.bands + 1 + 5 + 1);
    EXPECT_TRUE(print.FullRow(0));
    // The bottom edge is the row after the last one swept.
    EXPECT_TRUE(print.FullRow(c.rows));
    int full = 0;
    for (int r = 0; r < print.Rows(); ++r) full += print.FullRow(r);
    EXPECT_EQ(full, c.fullRows);  // the grid lines (46 with 0.01 s) and the bottom edge

    const std::string g(static_cast<std::size_t>(c.gap), ' ');
    const std::string h(static_cast<std::size_t>(c.indent), ' ');
    EXPECT_EQ(print.trailer, ByteText({27, 65, 12, 13, 10}) + std::string(12, ' ') + "0.1" + g +
                                 " 1 " + g + "10 " + g + "100\r\n" + h +
                                 "    Current (Full Load Amps)     \r\n\r\n" + h +
                                 "KALDERMONTEX ELECTRIC CORPORATION\r\n" + h +
                                 "ORVELAN-3X Custom Protection Curve\r\n\f");
  }
}

TEST(EpsonCurve, TimeLabelsFromTopToBottom) {
  PrintRig rig;
  const EpsonPrint print = PrintAt(rig, 1.00f);
  std::vector<std::string> labels;
  for (const auto& l : print.labels)
    if (l != std::string(12, ' ')) labels.push_back(l);
  EXPECT_EQ(labels, (std::vector<std::string>{"       1000 ", "        100 ", "         10 ",
                                              "TIME (sec)  ", "          1 ", "         .1 ",
                                              "        .01 "}));
}

TEST(EpsonCurve, TripCurveAndMarksAtTheirRows) {
  PrintRig rig;  // start-up settings: K 540, IOC 8 with 1 cycle at 60 Hz, UTC 1, LRC 6 for 15 s
  const float scale = 1.25f;
  const EpsonPrint print = PrintAt(rig, scale);
  const auto rows = RowPositions(scale);
  const double rowStep = 1.3888888f / scale;
  const int lt1 = 273, lt2 = 93, lt3 = 118, lt4 = -178;
  const int ultimate = X(1.0f, scale), ioc = X(8.0f, scale);
  const double logK = Log10(540.0f);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const int r = static_cast<int>(i);
    const float a = rows[i];
    if (print.FullRow(r)) continue;
    if (a > lt1) {
      for (int c = ultimate - 2; c <= ultimate + 2; ++c) EXPECT_TRUE(print.Dot(r, c)) << a;
    } else if (a >= lt2) {
      const int t = static_cast<int>(std::nearbyint(((a / 100.0 - logK) * -60 + 120) * scale));
      for (int c = t - 2; c <= t + 2; ++c) EXPECT_TRUE(print.Dot(r, c)) << a;
    } else if (a >= lt4 - 1.1 * rowStep) {
      const int w = std::fabs(a - lt4) < 3.1 * rowStep ? 25 : 2;
      for (int c = ioc - w; c <= ioc + w; ++c) EXPECT_TRUE(print.Dot(r, c)) << a;
      EXPECT_FALSE(print.Dot(r, ioc + 26)) << a;
    } else {
      EXPECT_FALSE(print.Dot(r, ioc + 1)) << a;  // the IOC vertical ends below its mark
    }
    // The locked-rotor cross: 19 dots wide at the stall time, 3 dots above and below it.
    const int stall = static_cast<int>(std::nearbyint(((lt3 / 100.0 - logK) * -60 + 120) * scale));
    const double off = std::fabs(a - lt3);
    if (off < 1.1 * rowStep) {
      for (int c = stall - 9; c <= stall + 9; ++c) EXPECT_TRUE(print.Dot(r, c)) << a;
    } else if (off < 9.1 * rowStep) {
      EXPECT_TRUE(print.Dot(r, stall - 1) && print.Dot(r, stall + 1)) << a;
    }
    // Jam at 12.0 is above the IOC: point 7 lies at 0.009 s and no jam feature is drawn.
    EXPECT_FALSE(print.Dot(r, X(12.0f, scale))) << a;
  }
  // Row counts of the marks: the IOC mark covers the rows within 3.1 rows above the trip
  // time down to the end of the vertical; the stall bar two or three rows.
  int mark = 0, bar = 0;
  const int stall = static_cast<int>(std::nearbyint(((lt3 / 100.0 - logK) * -60 + 120) * scale));
  for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
    mark += print.Dot(r, ioc + 25);
    bar += print.Dot(r, stall - 9) && print.Dot(r, stall + 9);
  }
  // The 45 grid rows swept at this scale carry every dot too.
  EXPECT_EQ(mark, 45 + 4);
  EXPECT_GE(bar, 45 + 2);
  EXPECT_LE(bar, 45 + 3);
}

TEST(EpsonCurve, JamFeatureBelowTheUltimateTripRunsFromTheTop) {
  PrintRig rig;
  rig.p.settings.ultimateTripCurrent = 1.25f;
  rig.p.settings.jamTripCurrent = 1.0f;  // at or below UTC: point 7 at 1000 s
  const float scale = 1.25f;
  const EpsonPrint print = PrintAt(rig, scale);
  EXPECT_EQ(rig.p.curvePoints(7).time, 1000.0f);
  const auto rows = RowPositions(scale);
  const double rowStep = 1.3888888f / scale;
  const int jam = X(1.0f, scale), lt6 = 178, lt9 = 238;
  int startBar = 0, runBar = 0, startWindow = 0, runWindow = 0;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const int r = static_cast<int>(i);
    const float a = rows[i];
    startWindow += std::fabs(a - lt6) < 2.1 * rowStep;
    runWindow += std::fabs(a - lt9) < 2.1 * rowStep;
    if (print.FullRow(r)) {
      startBar += std::fabs(a - lt6) < 2.1 * rowStep;
      runBar += std::fabs(a - lt9) < 2.1 * rowStep;
      continue;
    }
    const bool onVertical = a > lt6 - 2.1 * rowStep && a < 300;
    EXPECT_EQ(print.Dot(r, jam + 1), onVertical) << a;
    if (std::fabs(a - lt9) < 2.1 * rowStep) {
      ++runBar;
      EXPECT_TRUE(print.Dot(r, jam - 9) && print.Dot(r, jam + 9)) << a;
    } else if (std::fabs(a - lt6) < 2.1 * rowStep) {
      ++startBar;
      EXPECT_TRUE(print.Dot(r, jam + 6)) << a;
      EXPECT_FALSE(print.Dot(r, jam + 7)) << a;
    }
  }
  EXPECT_TRUE(print.Dot(1, jam + 1));  // the second row, one below the top edge
  EXPECT_EQ(startBar, startWindow);  // 13 dots about four rows high
  EXPECT_EQ(runBar, runWindow);      // 19 dots
  EXPECT_GE(startWindow, 4);
  EXPECT_GE(runWindow, 4);
}

TEST(EpsonCurve, UnderloadOfTenPercentOrLessDrawsNothing) {
  std::string none, tenPercent, eleven;
  for (auto [ul, out] : {std::pair{0.0f, &none}, {0.10f, &tenPercent}, {0.11f, &eleven}}) {
    PrintRig rig;
    rig.p.settings.underloadTripCurrent = ul;
    PrintAt(rig, 1.25f);
    *out = rig.Bytes();
  }
  EXPECT_EQ(none, tenPercent);
  EXPECT_NE(none, eleven);
  // 11 % lies on column 6: the bars reach past the left edge and are cut there.
  PrintRig rig;
  rig.p.settings.underloadTripCurrent = 0.11f;
  const EpsonPrint print = PrintAt(rig, 1.25f);
  EXPECT_EQ(X(0.11f, 1.25f), 6);
  bool wideBar = false;
  for (int r = 0; r < print.Rows(); ++r)
    wideBar = wideBar || (print.Dot(r, 0) && print.Dot(r, 15) && !print.FullRow(r));
  EXPECT_TRUE(wideBar);
}

TEST(EpsonCurve, NoIocVerticalWhenItsTripTimeIsLongerThanTheThermalTime) {
  PrintRig rig;
  rig.p.settings.instOvercurrent = 16.0f;
  rig.p.settings.lockedRotorCurrent = 3.0f;
  rig.p.settings.coldStallTime = 1;  // K = 9: 0.035 s at 16 x FLA
  rig.p.settings.iocStartDelay = 20;
  rig.p.settings.lineFrequency = "50";  // 0.4 s
  const EpsonPrint print = PrintAt(rig, 1.25f);
  const int ioc = X(16.0f, 1.25f);
  for (int r = 0; r < print.Rows(); ++r)
    if (!print.FullRow(r)) {
      EXPECT_FALSE(print.Dot(r, ioc + 20)) << r;
    }
}

TEST(EpsonCurve, UsesTheStoredPointsAndRecomputesOnlyTheTopTimes) {
  // The screen plot of any mode stores the same points but for 7 and 10.
  PrintRig vga, cga;
  vga.p.settings.jamTripCurrent = 1.0f;
  cga.p.settings.jamTripCurrent = 1.0f;
  vga.p.printScale = cga.p.printScale = 1.0f;
  ComputeCurvePoints(vga.p.settings, GraphTopTime(vga.p.displayMode), vga.p.curvePoints);
  ComputeCurvePoints(cga.p.settings, GraphTopTime(DisplayModeFor(ScreenMode::Cga)),
                     cga.p.curvePoints);
  PrintEpsonCurve(vga.p);
  PrintEpsonCurve(cga.p);
  EXPECT_EQ(vga.Bytes(), cga.Bytes());
  EXPECT_EQ(vga.p.curvePoints(7).time, 1000.0f);
  EXPECT_EQ(vga.p.curvePoints(10).time, 1000.0f);
  // A stored point is drawn where it was stored.
  PrintRig moved;
  moved.p.printScale = 1.0f;
  moved.StorePoints();
  moved.p.curvePoints(1).current = 2.0f;
  PrintEpsonCurve(moved.p);
  const EpsonPrint print = Parse(moved.Bytes(), 360);
  EXPECT_TRUE(print.Dot(1, X(2.0f, 1.0f) + 2));
  EXPECT_FALSE(print.Dot(1, X(1.0f, 1.0f) + 2));
}

}  // namespace
}  // namespace ovcurve
