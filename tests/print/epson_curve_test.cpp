#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "print/printouts.h"
#include "tests/print/printout_checks.h"
#include "tests/print/swept_pages.h"
#include "tests/support/rig.h"

namespace ovcurve {
namespace {

using testing::AllSet;
using testing::ByteText;
using testing::EpsonPrint;
using testing::ExpectWithin;
using testing::Rig;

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
    Rig rig;
    const EpsonPrint print = PrintEpsonAt(rig, c.scale);
    EXPECT_EQ(print.q, c.q);
    EXPECT_EQ(rig.sink.Bytes()[5 + 14], static_cast<char>(c.qLow));
    ASSERT_EQ(print.bands.size(), static_cast<std::size_t>(c.bands));
    for (std::size_t b = 0; b + 1 < print.bands.size(); ++b)
      EXPECT_EQ(static_cast<unsigned char>(print.bands[b].back()), 255) << b;
    EXPECT_EQ(static_cast<unsigned char>(print.bands.back().back()), c.lastByte);
    EXPECT_EQ(print.labels.back(), c.closingLabel);
    EXPECT_EQ(print.labels.front(), "       1000 ");
    // Sent as built: the set-up, one write per band, the spacing reset, five text lines and
    // the form feed.
    EXPECT_EQ(rig.sink.Writes(), 1 + c.bands + 1 + 5 + 1);
    EXPECT_TRUE(print.Full(0));
    // The bottom edge is the row after the last one swept.
    EXPECT_TRUE(print.Full(c.rows));
    int full = 0;
    for (int r = 0; r < print.Rows(); ++r) full += print.Full(r);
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
  Rig rig;
  const EpsonPrint print = PrintEpsonAt(rig, 1.00f);
  std::vector<std::string> labels;
  for (const auto& l : print.labels)
    if (l != std::string(12, ' ')) labels.push_back(l);
  EXPECT_EQ(labels, (std::vector<std::string>{"       1000 ", "        100 ", "         10 ",
                                              "TIME (sec)  ", "          1 ", "         .1 ",
                                              "        .01 "}));
}

TEST(EpsonCurve, JamFeatureBelowTheUltimateTripRunsFromTheTop) {
  // Jam at 1 x FLA (column 150), at or below the ultimate trip of 1.25: its vertical runs
  // from the top edge down past the 60 s start delay (row 110); the 19-dot run delay bar
  // at 240 s (row 56), the 13-dot start delay bar at 60 s. Column 151 carries nothing else.
  Rig rig;
  rig.job.settings.ultimateTripCurrent = 1.25f;
  rig.job.settings.jamTripCurrent = 1.0f;
  const EpsonPrint print = PrintEpsonAt(rig, 1.25f);
  int lastOnVertical = 0, runBar = 0, startBar = 0;
  for (int r = 1; r < 450; ++r) {
    if (print.Full(r)) continue;
    if (print.Dot(r, 151)) {
      EXPECT_TRUE(print.Dot(r - 1, 151)) << r;  // one unbroken vertical from the top edge
      lastOnVertical = r;
    }
    if (AllSet(print, r, 141, 159) && !print.Dot(r, 160)) {
      ++runBar;
      ExpectWithin(r, 53, 59, "row");
    } else if (AllSet(print, r, 144, 156) && !print.Dot(r, 157) && !print.Dot(r, 142)) {
      ++startBar;
      ExpectWithin(r, 107, 113, "row");
    }
  }
  ExpectWithin(lastOnVertical, 111, 113, "the vertical's last row");
  // About two rows on either side of each delay, grid rows aside.
  ExpectWithin(runBar, 3, 5, "run delay bar rows");
  ExpectWithin(startBar, 3, 5, "start delay bar rows");
}

// The Epson/IBM bytes at 1.25 inches per decade with one current setting changed.
std::string EpsonBytes(float ProtectionSettings::*setting, float value) {
  Rig rig;
  rig.job.settings.*setting = value;
  PrintEpsonAt(rig, 1.25f);
  return rig.sink.Bytes();
}

TEST(EpsonCurve, JamAndUnderloadOfTenPercentOrLessDrawNothing) {
  // Unlike the LaserJet graph, which draws a jam feature at any current.
  for (float ProtectionSettings::*setting :
       {&ProtectionSettings::jamTripCurrent, &ProtectionSettings::underloadTripCurrent}) {
    const std::string none = EpsonBytes(setting, 0.0f);
    EXPECT_EQ(EpsonBytes(setting, 0.10f), none);
    EXPECT_NE(EpsonBytes(setting, 0.11f), none);
  }
  // 11 % lies on column 6 (log 0.11 is -0.96 of a decade left of 1 x FLA at 150): the
  // bars reach past the left edge and are cut there.
  Rig rig;
  rig.job.settings.underloadTripCurrent = 0.11f;
  const EpsonPrint print = PrintEpsonAt(rig, 1.25f);
  bool wideBar = false;
  for (int r = 0; r < print.Rows(); ++r)
    wideBar = wideBar || (print.Dot(r, 0) && print.Dot(r, 15) && !print.Full(r));
  EXPECT_TRUE(wideBar);
}

TEST(EpsonCurve, NoIocVerticalWhenItsTripTimeIsLongerThanTheThermalTime) {
  Rig rig;
  rig.job.settings.instOvercurrent = 16.0f;
  rig.job.settings.lockedRotorCurrent = 3.0f;
  rig.job.settings.coldStallTime = 1;  // K = 9: 0.035 s at 16 x FLA
  rig.job.settings.iocStartDelay = 20;
  rig.job.settings.lineFrequency = "50";  // 0.4 s
  const EpsonPrint print = PrintEpsonAt(rig, 1.25f);
  const int ioc = 331;  // 16 x FLA: 1.204 decades right of 1 x FLA at 150
  for (int r = 0; r < print.Rows(); ++r)
    if (!print.Full(r)) {
      EXPECT_FALSE(print.Dot(r, ioc + 20)) << r;
    }
}

}  // namespace
}  // namespace ovcurve
