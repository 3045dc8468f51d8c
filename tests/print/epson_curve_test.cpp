#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "print/printouts.h"
#include "tests/print/print_rig.h"

namespace ovcurve {
namespace {

using testing_print::ByteText;
using testing_print::PrintoutRig;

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

EpsonPrint PrintAt(PrintoutRig& rig, float scale) {
  rig.job.scale = scale;
  PrintEpsonCurve(rig.job, rig.sink);
  return Parse(rig.Bytes(), static_cast<int>(std::nearbyint(scale * 360)));
}

// Whether dots `from` to `to` of a row are all set.
bool AllSet(const EpsonPrint& print, int row, int from, int to) {
  for (int c = from; c <= to; ++c)
    if (!print.Dot(row, c)) return false;
  return true;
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
    PrintoutRig rig;
    const EpsonPrint print = PrintAt(rig, c.scale);
    EXPECT_EQ(print.q, c.q);
    EXPECT_EQ(rig.Bytes()[5 + 14], static_cast<char>(c.qLow));
    ASSERT_EQ(print.bands.size(), static_cast<std::size_t>(c.bands));
    for (std::size_t b = 0; b + 1 < print.bands.size(); ++b)
      EXPECT_EQ(static_cast<unsigned char>(print.bands[b].back()), 255) << b;
    EXPECT_EQ(static_cast<unsigned char>(print.bands.back().back()), c.lastByte);
    EXPECT_EQ(print.labels.back(), c.closingLabel);
    EXPECT_EQ(print.labels.front(), "       1000 ");
    // Sent as built: the set-up, one write per band, the spacing reset, five text lines and
    // the form feed.
    EXPECT_EQ(rig.sink.Writes(), 1 + c.bands + 1 + 5 + 1);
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
  PrintoutRig rig;
  const EpsonPrint print = PrintAt(rig, 1.00f);
  std::vector<std::string> labels;
  for (const auto& l : print.labels)
    if (l != std::string(12, ' ')) labels.push_back(l);
  EXPECT_EQ(labels, (std::vector<std::string>{"       1000 ", "        100 ", "         10 ",
                                              "TIME (sec)  ", "          1 ", "         .1 ",
                                              "        .01 "}));
}

// At 1.25 inches per decade a decade of current is 150 columns and a decade of time 90
// rows, so a time of 10^(a/100) s lies about (300 - a) x 0.9 rows below the top edge.
TEST(EpsonCurve, TripCurveAndMarksAtTheirRows) {
  // Start-up settings, K 540: the ultimate trip (1 x FLA, column 150) up to 540 s (row 24),
  // the thermal curve down to the IOC at 8 x FLA (column 285) at 8.4 s (row 186), the IOC
  // vertical down to its 1/60 s trip (row 430), the locked-rotor cross at 15 s (row 164) on
  // column 266. Jam at 12 x FLA lies above the IOC and draws nothing.
  PrintoutRig rig;
  const EpsonPrint print = PrintAt(rig, 1.25f);
  ASSERT_EQ(print.Rows(), 57 * 8);
  int lastCentre = 150, iocMark = 0, crossBar = 0, crossUpright = 0;
  for (int r = 1; r < 450; ++r) {
    if (print.FullRow(r)) continue;
    EXPECT_FALSE(print.Dot(r, 312)) << r;
    if (r >= 140 && r <= 190 && print.Dot(r, 265)) {
      // The cross's upright, 9.1 rows either side of the stall time; the curve crosses
      // column 265 only within it.
      ++crossUpright;
      EXPECT_GE(r, 154);
      EXPECT_LE(r, 174);
    }
    if (r <= 23) {
      EXPECT_TRUE(AllSet(print, r, 148, 152)) << r;
      EXPECT_FALSE(print.Dot(r, 147) || print.Dot(r, 153)) << r;
    } else if (r >= 26 && r <= 185 && (r < 154 || r > 174)) {
      // The thermal curve moves right row by row, from the ultimate to the IOC column.
      int centre = -1;
      for (int c = 148; c <= 287 && centre < 0; ++c)
        if (AllSet(print, r, c - 2, c + 2)) centre = c;
      ASSERT_GE(centre, lastCentre) << r;
      ASSERT_LE(centre, 285) << r;
      lastCentre = centre;
    } else if (r >= 188 && r <= 425) {
      EXPECT_TRUE(AllSet(print, r, 283, 287)) << r;
      EXPECT_FALSE(print.Dot(r, 282) || print.Dot(r, 288)) << r;
    } else if (r >= 436) {
      EXPECT_FALSE(print.Dot(r, 286)) << r;  // the IOC vertical ends at its trip mark
    }
    if (AllSet(print, r, 260, 310)) {
      ++iocMark;
      EXPECT_GE(r, 426);
      EXPECT_LE(r, 433);
      EXPECT_FALSE(print.Dot(r, 311)) << r;  // 51 dots
    }
    if (AllSet(print, r, 257, 275) && !print.Dot(r, 276)) {
      ++crossBar;  // 19 dots
      EXPECT_GE(r, 161);
      EXPECT_LE(r, 167);
    }
  }
  EXPECT_GE(lastCentre, 280);
  // The IOC mark from about three rows above its trip time to one below; the cross bar on
  // the two or three rows nearest the stall time.
  EXPECT_GE(iocMark, 4);
  EXPECT_LE(iocMark, 5);
  EXPECT_GE(crossBar, 2);
  EXPECT_LE(crossBar, 3);
  EXPECT_GE(crossUpright, 17);
  EXPECT_LE(crossUpright, 19);
}

TEST(EpsonCurve, JamFeatureBelowTheUltimateTripRunsFromTheTop) {
  // Jam at 1 x FLA (column 150), at or below the ultimate trip of 1.25: its vertical runs
  // from the top edge down past the 60 s start delay (row 110); the 19-dot run delay bar
  // at 240 s (row 56), the 13-dot start delay bar at 60 s. Column 151 carries nothing else.
  PrintoutRig rig;
  rig.job.settings.ultimateTripCurrent = 1.25f;
  rig.job.settings.jamTripCurrent = 1.0f;
  const EpsonPrint print = PrintAt(rig, 1.25f);
  int lastOnVertical = 0, runBar = 0, startBar = 0;
  for (int r = 1; r < 450; ++r) {
    if (print.FullRow(r)) continue;
    if (print.Dot(r, 151)) {
      EXPECT_TRUE(print.Dot(r - 1, 151)) << r;  // one unbroken vertical from the top edge
      lastOnVertical = r;
    }
    if (AllSet(print, r, 141, 159) && !print.Dot(r, 160)) {
      ++runBar;
      EXPECT_GE(r, 53);
      EXPECT_LE(r, 59);
    } else if (AllSet(print, r, 144, 156) && !print.Dot(r, 157) && !print.Dot(r, 142)) {
      ++startBar;
      EXPECT_GE(r, 107);
      EXPECT_LE(r, 113);
    }
  }
  EXPECT_GE(lastOnVertical, 111);
  EXPECT_LE(lastOnVertical, 113);
  // About two rows on either side of each delay, grid rows aside.
  EXPECT_GE(runBar, 3);
  EXPECT_LE(runBar, 5);
  EXPECT_GE(startBar, 3);
  EXPECT_LE(startBar, 5);
}

TEST(EpsonCurve, JamOfTenPercentOrLessDrawsNothing) {
  // Unlike the LaserJet graph, which draws a jam feature at any current.
  std::string none, tenPercent, eleven;
  for (auto [jam, out] : {std::pair{0.0f, &none}, {0.10f, &tenPercent}, {0.11f, &eleven}}) {
    PrintoutRig rig;
    rig.job.settings.ultimateTripCurrent = 1.0f;
    rig.job.settings.jamTripCurrent = jam;
    PrintAt(rig, 1.25f);
    *out = rig.Bytes();
  }
  EXPECT_EQ(none, tenPercent);
  EXPECT_NE(none, eleven);
}

TEST(EpsonCurve, UnderloadOfTenPercentOrLessDrawsNothing) {
  std::string none, tenPercent, eleven;
  for (auto [ul, out] : {std::pair{0.0f, &none}, {0.10f, &tenPercent}, {0.11f, &eleven}}) {
    PrintoutRig rig;
    rig.job.settings.underloadTripCurrent = ul;
    PrintAt(rig, 1.25f);
    *out = rig.Bytes();
  }
  EXPECT_EQ(none, tenPercent);
  EXPECT_NE(none, eleven);
  // 11 % lies on column 6 (log 0.11 is -0.96 of a decade left of 1 x FLA at 150): the
  // bars reach past the left edge and are cut there.
  PrintoutRig rig;
  rig.job.settings.underloadTripCurrent = 0.11f;
  const EpsonPrint print = PrintAt(rig, 1.25f);
  bool wideBar = false;
  for (int r = 0; r < print.Rows(); ++r)
    wideBar = wideBar || (print.Dot(r, 0) && print.Dot(r, 15) && !print.FullRow(r));
  EXPECT_TRUE(wideBar);
}

TEST(EpsonCurve, NoIocVerticalWhenItsTripTimeIsLongerThanTheThermalTime) {
  PrintoutRig rig;
  rig.job.settings.instOvercurrent = 16.0f;
  rig.job.settings.lockedRotorCurrent = 3.0f;
  rig.job.settings.coldStallTime = 1;  // K = 9: 0.035 s at 16 x FLA
  rig.job.settings.iocStartDelay = 20;
  rig.job.settings.lineFrequency = "50";  // 0.4 s
  const EpsonPrint print = PrintAt(rig, 1.25f);
  const int ioc = 331;  // 16 x FLA: 1.204 decades right of 1 x FLA at 150
  for (int r = 0; r < print.Rows(); ++r)
    if (!print.FullRow(r)) {
      EXPECT_FALSE(print.Dot(r, ioc + 20)) << r;
    }
}

}  // namespace
}  // namespace ovcurve
