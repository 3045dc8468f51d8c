/*
 * Prints the protection curve for a LaserJet and checks the decoded page: its dot rows, row labels
 * and closing text. Each case sets up its own Rig and changes the settings before PrintLaserJetAt
 * runs, then reads the returned page or the raw bytes in the sink. Comparing the bytes of two runs
 * shows whether one setting draws anything at all, while the dot checks show where.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "print/printouts.h"
#include "tests/print/swept_pages.h"
#include "tests/support/rig.h"

namespace ovcurve {
namespace {

using testing::LaserJetPage;
using testing::Rig;

TEST(LaserJetCurve, RowsAndTextAtEachScale) {
  // w is the row width in bytes: three decades of current at 150 dots per inch, rounded up. At
  // 0.75 that is 337.5 dots, so 43 bytes.
  const struct {
    float scale;
    int w;
    bool lastRowIsHundredth;
    int gap, indent;
  } cases[] = {
      {0.75f, 43, true, 5, 7},   {1.00f, 57, false, 7, 10}, {1.25f, 71, true, 10, 14},
      {1.50f, 85, true, 12, 18}, {1.75f, 99, true, 15, 22},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scale);
    Rig rig;
    const LaserJetPage page = PrintLaserJetAt(rig, c.scale);
    EXPECT_EQ(page.w, c.w);
    ASSERT_GE(page.rows.size(), 2u);
    const std::size_t raster = page.rows.size() - 1;  // rows before the bottom frame row
    // Five decades of time, 1000 s to 0.01 s, take 150 rows each at scale 1.00. The tolerance
    // covers fractional products such as 562.5 at 0.75.
    EXPECT_NEAR(static_cast<double>(raster), 750.0 * c.scale, 2.0);
    EXPECT_TRUE(page.Full(static_cast<int>(raster)));
    EXPECT_EQ(page.labels.back(), std::string(12, ' '));
    EXPECT_TRUE(page.Full(0));
    EXPECT_EQ(page.labels.front(), "        1000");
    // The last swept row lies just above the frame row. Its label and its solid line must agree on
    // whether the sweep reached 0.01 s.
    const bool hundredth = page.labels[raster - 1] == "         .01";
    EXPECT_EQ(hundredth, c.lastRowIsHundredth);
    EXPECT_EQ(page.Full(static_cast<int>(raster) - 1), c.lastRowIsHundredth);
    // The right frame edge on every row.
    for (std::size_t r = 0; r < page.rows.size(); ++r)
      ASSERT_TRUE(page.Dot(static_cast<int>(r), 8 * c.w - 1)) << r;
    const std::string g(static_cast<std::size_t>(c.gap), ' ');
    const std::string h(static_cast<std::size_t>(c.indent), ' ');
    std::string expected = "\x1b*rB\r\n\x1b&l6D\r\n";
    expected += std::string(12, ' ') + "0.1" + g + " 1 " + g + "10 " + g + "100\r\n";
    expected += h + "    Current (Full Load Amps)     \r\n\r\n";
    expected += h + "KALDERMONTEX ELECTRIC CORPORATION\r\n";
    // The literal is split before E because E is a hex digit and would otherwise be read as part
    // of the \x1b escape.
    expected += h +
                "ORVELAN-3X Custom Protection Curve\r\n\x1b"
                "E\r\n";
    EXPECT_EQ(page.trailer, expected);
  }
}

TEST(LaserJetCurve, SevenHundredFiftyRowsAtOneInchPerDecade) {
  Rig rig;
  const LaserJetPage page = PrintLaserJetAt(rig, 1.00f);
  EXPECT_EQ(page.rows.size(), 751u);
  // Each row goes out on its own as soon as it is built.
  EXPECT_EQ(rig.sink.Writes(), 7 + 751 + 2 + 5 + 1);
  EXPECT_NE(rig.sink.Bytes().find("\x1b*b82W"), std::string::npos);
  std::vector<std::string> labels;
  int solid = 0;
  for (std::size_t r = 0; r < page.rows.size(); ++r) {
    if (page.labels[r] != std::string(12, ' ')) labels.push_back(page.labels[r]);
    solid += page.Full(static_cast<int>(r));
  }
  EXPECT_EQ(labels, (std::vector<std::string>{"        1000", "         100", "          10",
                                              "TIME (sec)  ", "           1", "          .1"}));
  // Nine round times in each of five decades, from 1000 s down to 0.02 s, make 45.
  EXPECT_EQ(solid, 45 + 1);  // every round time but 0.01 s, and the bottom frame row
}

TEST(LaserJetCurve, JamFeatureAtAnyCurrent) {
  // Unlike the Epson/IBM graph, a jam of 0.1 x FLA is drawn: at the left edge.
  std::string none, tenPercent;
  for (auto [jam, out] : {std::pair{0.0f, &none}, {0.10f, &tenPercent}}) {
    Rig rig;
    rig.job.settings.jamTripCurrent = jam;
    PrintLaserJetAt(rig, 1.00f);
    *out = rig.sink.Bytes();
  }
  EXPECT_NE(none, tenPercent);
}

TEST(LaserJetCurve, UnderloadLineOnlyAboveTenPercent) {
  std::string none, tenPercent, above;
  for (auto [ul, out] : {std::pair{0.0f, &none}, {0.10f, &tenPercent}, {0.11f, &above}}) {
    Rig rig;
    rig.job.settings.underloadTripCurrent = ul;
    PrintLaserJetAt(rig, 1.00f);
    *out = rig.sink.Bytes();
  }
  EXPECT_EQ(none, tenPercent);
  EXPECT_NE(none, above);
  // 11 % lies on column 6: the bars are cut at the left frame edge (start delay 100 s, run
  // delay 10 s).
  Rig rig;
  rig.job.settings.underloadTripCurrent = 0.11f;
  const LaserJetPage page = PrintLaserJetAt(rig, 1.00f);
  // Hundredths of a decade per row, 100 / 150. y starts at 300 for 1000 s and falls by this on
  // each row, so 10 s is y = 100 and 100 s is y = 200.
  const double step = 0.6666667f;
  int runBar = 0, startBar = 0;
  float y = 300.0f;
  for (std::size_t r = 0; r + 1 < page.rows.size(); ++r, y += static_cast<float>(-step)) {
    const int row = static_cast<int>(r);
    if (page.Full(row)) continue;
    int right = -1;
    // Takes the rows within two of each delay. That is five rows, less the solid grid row skipped
    // above, so the counts below have one row to spare.
    if (std::fabs(y - 100) < 2.1 * step)
      right = 6 + 13, ++runBar;
    else if (std::fabs(y - 200) < 2.1 * step)
      right = 6 + 8, ++startBar;
    if (right < 0) continue;
    // Centred on column 6, the 13-dot reach would start at -7, so the bar must fill from dot 0 to
    // column 19.
    for (int x = 0; x <= right; ++x) EXPECT_TRUE(page.Dot(row, x)) << y << " " << x;
    EXPECT_FALSE(page.Dot(row, right + 1)) << y;
  }
  EXPECT_GE(runBar, 3);
  EXPECT_GE(startBar, 3);
}

TEST(LaserJetCurve, JamLineBelowTheUltimateTripRunsToTheTop) {
  Rig rig;
  rig.job.settings.ultimateTripCurrent = 1.25f;
  rig.job.settings.jamTripCurrent = 1.1f;
  const LaserJetPage page = PrintLaserJetAt(rig, 1.00f);
  const int jam = 156;  // 1.1 x FLA: 0.041 of a decade right of 1 x FLA at 150
  // A solid grid row would set the jam column whatever the jam setting, so row 1 must not be one.
  // The ultimate trip, near column 165, is too far right to set it either.
  EXPECT_FALSE(page.Full(1));
  EXPECT_TRUE(page.Dot(1, jam));
}

}  // namespace
}  // namespace ovcurve
