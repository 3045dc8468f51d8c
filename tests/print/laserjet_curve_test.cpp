#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "print/printouts.h"
#include "tests/print/print_rig.h"

namespace ovcurve {
namespace {

using testing_print::PrintoutRig;

const std::string kSetUp =
    "\x1b" "E\r\n\x1b*r3F\x1b*t150R\x1b&l0C\x1b*b0M\x1b*p0Y\x1b*r1A";

// A LaserJet page taken apart: each raster row's label and graph bytes, the text after.
struct LaserJetPage {
  int w = 0;
  std::vector<std::string> labels;
  std::vector<std::string> rows;  // the bottom frame row last
  std::string trailer;

  bool Dot(int row, int x) const {
    return (static_cast<unsigned char>(rows[static_cast<std::size_t>(row)]
                                           [static_cast<std::size_t>(x / 8)]) &
            (0x80 >> (x % 8))) != 0;
  }
  bool Solid(int row) const {
    return rows[static_cast<std::size_t>(row)] == std::string(static_cast<std::size_t>(w), '\xff');
  }
};

LaserJetPage Parse(const std::string& bytes, int w) {
  LaserJetPage page;
  page.w = w;
  EXPECT_TRUE(bytes.starts_with(kSetUp));
  const std::string prefix =
      "\x1b*b" + std::to_string(w + 25) + "W" + std::string(25, '\0');
  std::size_t at = kSetUp.size();
  while (at < bytes.size() && bytes[at] != 27) {
    EXPECT_EQ(bytes.substr(at + 12, prefix.size()), prefix) << page.rows.size();
    const std::size_t graph = at + 12 + prefix.size();
    EXPECT_EQ(bytes.substr(graph + static_cast<std::size_t>(w), 2), "\r\n");
    page.labels.push_back(bytes.substr(at, 12));
    page.rows.push_back(bytes.substr(graph, static_cast<std::size_t>(w)));
    at = graph + static_cast<std::size_t>(w) + 2;
  }
  page.trailer = bytes.substr(at);
  return page;
}

int GraphBytes(float scale) { return static_cast<int>(std::nearbyint(scale * 225.0 / 4 + 1)); }

LaserJetPage PrintAt(PrintoutRig& rig, float scale) {
  rig.job.scale = scale;
  PrintLaserJetCurve(rig.job, rig.sink);
  return Parse(rig.Bytes(), GraphBytes(scale));
}

TEST(LaserJetCurve, RowsAndTextAtEachScale) {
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
    PrintoutRig rig;
    const LaserJetPage page = PrintAt(rig, c.scale);
    EXPECT_EQ(page.w, c.w);
    ASSERT_GE(page.rows.size(), 2u);
    const std::size_t raster = page.rows.size() - 1;  // rows before the bottom frame row
    EXPECT_NEAR(static_cast<double>(raster), 750.0 * c.scale, 2.0);
    EXPECT_TRUE(page.Solid(static_cast<int>(raster)));
    EXPECT_EQ(page.labels.back(), std::string(12, ' '));
    EXPECT_TRUE(page.Solid(0));
    EXPECT_EQ(page.labels.front(), "        1000");
    const bool hundredth = page.labels[raster - 1] == "         .01";
    EXPECT_EQ(hundredth, c.lastRowIsHundredth);
    EXPECT_EQ(page.Solid(static_cast<int>(raster) - 1), c.lastRowIsHundredth);
    // The right frame edge on every row.
    for (std::size_t r = 0; r < page.rows.size(); ++r)
      ASSERT_TRUE(page.Dot(static_cast<int>(r), 8 * c.w - 1)) << r;
    const std::string g(static_cast<std::size_t>(c.gap), ' ');
    const std::string h(static_cast<std::size_t>(c.indent), ' ');
    std::string expected = "\x1b*rB\r\n\x1b&l6D\r\n";
    expected += std::string(12, ' ') + "0.1" + g + " 1 " + g + "10 " + g + "100\r\n";
    expected += h + "    Current (Full Load Amps)     \r\n\r\n";
    expected += h + "KALDERMONTEX ELECTRIC CORPORATION\r\n";
    expected += h + "ORVELAN-3X Custom Protection Curve\r\n\x1b" "E\r\n";
    EXPECT_EQ(page.trailer, expected);
  }
}

TEST(LaserJetCurve, SevenHundredFiftyRowsAtOneInchPerDecade) {
  PrintoutRig rig;
  const LaserJetPage page = PrintAt(rig, 1.00f);
  EXPECT_EQ(page.rows.size(), 751u);
  // Each row goes out on its own as soon as it is built.
  EXPECT_EQ(rig.sink.Writes(), 7 + 751 + 2 + 5 + 1);
  EXPECT_NE(rig.Bytes().find("\x1b*b82W"), std::string::npos);
  std::vector<std::string> labels;
  int solid = 0;
  for (std::size_t r = 0; r < page.rows.size(); ++r) {
    if (page.labels[r] != std::string(12, ' ')) labels.push_back(page.labels[r]);
    solid += page.Solid(static_cast<int>(r));
  }
  EXPECT_EQ(labels, (std::vector<std::string>{"        1000", "         100", "          10",
                                              "TIME (sec)  ", "           1", "          .1"}));
  EXPECT_EQ(solid, 45 + 1);  // every round time but 0.01 s, and the bottom frame row
}

// Whether dots `from` to `to` of a row are all set.
bool AllSet(const LaserJetPage& page, int row, int from, int to) {
  for (int x = from; x <= to; ++x)
    if (!page.Dot(row, x)) return false;
  return true;
}

TEST(LaserJetCurve, CurveElementsAtTheirRows) {
  // Start-up settings, K 540, at one inch per decade: 150 columns and 150 rows a decade,
  // so a time of 10^(y/100) s lies about (300 - y) x 1.5 rows below the top. The ultimate
  // trip at 1 x FLA (column 150) down to 540 s (row 40), the thermal curve on to the IOC at
  // 8 x FLA (column 285) at 8.4 s (row 310), the IOC vertical down to its 1/60 s trip (row
  // 717) with its 51-dot mark, the locked-rotor cross at 15 s (row 273) on column 266. Jam
  // at 12 x FLA (column 312) lies above the IOC and draws nothing.
  PrintoutRig rig;
  const LaserJetPage page = PrintAt(rig, 1.00f);
  ASSERT_EQ(page.rows.size(), 751u);
  int lastCentre = 150, iocMark = 0, crossBar = 0, crossUpright = 0;
  for (int r = 1; r < 750; ++r) {
    if (page.Solid(r)) continue;  // grid rows carry no curve
    EXPECT_FALSE(page.Dot(r, 312)) << r;
    if (r >= 250 && r <= 300 && page.Dot(r, 265)) {
      // The cross's upright, 13.1 rows either side of the stall time; the curve crosses
      // column 265 only within it.
      ++crossUpright;
      EXPECT_GE(r, 259);
      EXPECT_LE(r, 287);
    }
    if (r <= 39) {
      EXPECT_TRUE(AllSet(page, r, 148, 152)) << r;
      EXPECT_FALSE(page.Dot(r, 147) || page.Dot(r, 153)) << r;
    } else if (r >= 42 && r <= 309 && (r < 258 || r > 288)) {
      // The thermal curve moves right row by row, from the ultimate to the IOC column.
      int centre = -1;
      for (int x = 148; x <= 287 && centre < 0; ++x)
        if (AllSet(page, r, x - 2, x + 2)) centre = x;
      ASSERT_GE(centre, lastCentre) << r;
      ASSERT_LE(centre, 285) << r;
      lastCentre = centre;
    } else if (r >= 312 && r <= 711) {
      EXPECT_TRUE(AllSet(page, r, 283, 287)) << r;
      EXPECT_FALSE(page.Dot(r, 282) || page.Dot(r, 288)) << r;
    } else if (r >= 722) {
      EXPECT_FALSE(page.Dot(r, 286)) << r;  // the IOC vertical ends at its trip mark
    }
    if (AllSet(page, r, 260, 310)) {
      ++iocMark;
      EXPECT_GE(r, 712);
      EXPECT_LE(r, 720);
      EXPECT_FALSE(page.Dot(r, 311)) << r;
    }
    if (AllSet(page, r, 253, 279) && !page.Dot(r, 280)) {
      ++crossBar;  // 27 dots
      EXPECT_GE(r, 271);
      EXPECT_LE(r, 275);
    }
  }
  EXPECT_GE(lastCentre, 280);
  // The IOC mark from about three rows above its trip time to one below; the cross bar on
  // the two or three rows nearest the stall time.
  EXPECT_GE(iocMark, 4);
  EXPECT_LE(iocMark, 5);
  EXPECT_GE(crossBar, 2);
  EXPECT_LE(crossBar, 3);
  EXPECT_GE(crossUpright, 26);
  EXPECT_LE(crossUpright, 28);
}

TEST(LaserJetCurve, JamFeatureAtAnyCurrent) {
  // Unlike the Epson/IBM graph, a jam of 0.1 x FLA is drawn: at the left edge.
  std::string none, tenPercent;
  for (auto [jam, out] : {std::pair{0.0f, &none}, {0.10f, &tenPercent}}) {
    PrintoutRig rig;
    rig.job.settings.jamTripCurrent = jam;
    PrintAt(rig, 1.00f);
    *out = rig.Bytes();
  }
  EXPECT_NE(none, tenPercent);
}

TEST(LaserJetCurve, UnderloadLineOnlyAboveTenPercent) {
  std::string none, tenPercent, above;
  for (auto [ul, out] : {std::pair{0.0f, &none}, {0.10f, &tenPercent}, {0.11f, &above}}) {
    PrintoutRig rig;
    rig.job.settings.underloadTripCurrent = ul;
    PrintAt(rig, 1.00f);
    *out = rig.Bytes();
  }
  EXPECT_EQ(none, tenPercent);
  EXPECT_NE(none, above);
  // 11 % lies on column 6: the bars are cut at the left frame edge (start delay 100 s, run
  // delay 10 s).
  PrintoutRig rig;
  rig.job.settings.underloadTripCurrent = 0.11f;
  const LaserJetPage page = PrintAt(rig, 1.00f);
  const double step = 0.6666667f;
  int runBar = 0, startBar = 0;
  float y = 300.0f;
  for (std::size_t r = 0; r + 1 < page.rows.size(); ++r, y += static_cast<float>(-step)) {
    const int row = static_cast<int>(r);
    if (page.Solid(row)) continue;
    int right = -1;
    if (std::fabs(y - 100) < 2.1 * step) right = 6 + 13, ++runBar;
    else if (std::fabs(y - 200) < 2.1 * step) right = 6 + 8, ++startBar;
    if (right < 0) continue;
    for (int x = 0; x <= right; ++x) EXPECT_TRUE(page.Dot(row, x)) << y << " " << x;
    EXPECT_FALSE(page.Dot(row, right + 1)) << y;
  }
  EXPECT_GE(runBar, 3);
  EXPECT_GE(startBar, 3);
}

TEST(LaserJetCurve, JamLineBelowTheUltimateTripRunsToTheTop) {
  PrintoutRig rig;
  rig.job.settings.ultimateTripCurrent = 1.25f;
  rig.job.settings.jamTripCurrent = 1.1f;
  const LaserJetPage page = PrintAt(rig, 1.00f);
  const int jam = 156;  // 1.1 x FLA: 0.041 of a decade right of 1 x FLA at 150
  EXPECT_FALSE(page.Solid(1));
  EXPECT_TRUE(page.Dot(1, jam));
}

}  // namespace
}  // namespace ovcurve
