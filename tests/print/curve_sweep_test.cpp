// The sweep the Epson/IBM and LaserJet graphs share, checked on each printer's dots against
// columns and rows worked out by hand. At 1.25 inches per decade on the Epson/IBM (120
// dots per inch) and 1.00 on the LaserJet (150) a decade of current is 150 columns on
// both, so the start-up settings (K 540) put the same curve on the same columns: the
// ultimate trip at 1 x FLA on column 150 down to 540 s, the thermal curve on to the IOC at
// 8 x FLA (column 285) at 8.4 s, the IOC vertical down to its 1/60 s trip with its 51-dot
// mark, the locked-rotor cross at 15 s on column 266. Jam at 12 x FLA (column 312) lies
// above the IOC and draws nothing. The rows differ: 90 a decade of time on the Epson/IBM,
// 150 on the LaserJet.
#include <gtest/gtest.h>

#include <ostream>

#include "tests/print/swept_pages.h"

namespace ovcurve {
namespace {

using testing::AllSet;
using testing::ExpectWithin;
using testing::Rig;

struct SweepCase {
  const char* name;
  PrinterType printer;
  float scale;
  double rowsPerDecade;
  int crossBarHalfWidth;
  double crossArmRows;  // rows either side of the stall time the cross's upright reaches
};

void PrintTo(const SweepCase& c, std::ostream* os) { *os << c.name; }

// Hundredths of a decade of time (300 at 1000 s) of the features' ends.
constexpr double kUltimateEnd = 273;  // 540 s
constexpr double kIocStart = 93;      // 8.4 s
constexpr double kStall = 118;        // 15 s
constexpr double kIocTrip = -178;     // 1/60 s

template <typename Page>
void CheckTripCurve(const Page& page, const SweepCase& c, int rows) {
  const auto rowOf = [&](double a) { return (300 - a) * c.rowsPerDecade / 100; };
  const double stallRow = rowOf(kStall);
  const int bar = c.crossBarHalfWidth;
  int lastCentre = 150, iocMark = 0, crossBar = 0, crossUpright = 0;
  for (int r = 1; r < rows; ++r) {
    if (page.Full(r)) continue;  // grid rows carry every dot
    EXPECT_FALSE(page.Dot(r, 312)) << r;
    const double fromStall = std::fabs(r - stallRow);
    if (r < rowOf(kUltimateEnd) - 1) {
      EXPECT_TRUE(AllSet(page, r, 148, 152)) << r;
      EXPECT_FALSE(page.Dot(r, 147) || page.Dot(r, 153)) << r;
    } else if (r > rowOf(kUltimateEnd) + 1 && r < rowOf(kIocStart) - 1 &&
               fromStall > c.crossArmRows + 1) {
      // The thermal curve moves right row by row, from the ultimate to the IOC column.
      int centre = -1;
      for (int x = 148; x <= 287 && centre < 0; ++x)
        if (AllSet(page, r, x - 2, x + 2)) centre = x;
      ASSERT_GE(centre, lastCentre) << r;
      ASSERT_LE(centre, 285) << r;
      lastCentre = centre;
    } else if (r > rowOf(kIocStart) + 1 && r < rowOf(kIocTrip) - 4) {
      EXPECT_TRUE(AllSet(page, r, 283, 287)) << r;
      EXPECT_FALSE(page.Dot(r, 282) || page.Dot(r, 288)) << r;
    } else if (r > rowOf(kIocTrip) + 4) {
      EXPECT_FALSE(page.Dot(r, 286)) << r;  // the IOC vertical ends at its trip mark
    }
    if (AllSet(page, r, 260, 310)) {
      ++iocMark;
      EXPECT_LE(std::fabs(r - rowOf(kIocTrip)), 4) << r;
      EXPECT_FALSE(page.Dot(r, 311)) << r;
    }
    if (AllSet(page, r, 266 - bar, 266 + bar) && !page.Dot(r, 266 + bar + 1)) {
      ++crossBar;
      EXPECT_LE(fromStall, 2) << r;
    }
    if (fromStall < c.crossArmRows + 10 && page.Dot(r, 265)) {
      // The cross's upright; the curve crosses column 265 only within it.
      ++crossUpright;
      EXPECT_LE(fromStall, c.crossArmRows + 1) << r;
    }
  }
  EXPECT_GE(lastCentre, 280);
  // The IOC mark from about three rows above its trip time to one below; the cross bar on
  // the two or three rows nearest the stall time, its upright on the rows within reach.
  ExpectWithin(iocMark, 4, 5, "IOC mark rows");
  ExpectWithin(crossBar, 2, 3, "cross bar rows");
  EXPECT_GE(crossUpright, 2 * c.crossArmRows - 1);
  EXPECT_LE(crossUpright, 2 * c.crossArmRows + 1);
}

class CurveSweep : public ::testing::TestWithParam<SweepCase> {};

TEST_P(CurveSweep, TripCurveAndMarksAtTheirRows) {
  const SweepCase& c = GetParam();
  Rig rig;
  if (c.printer == PrinterType::EpsonIbm) {
    const auto page = testing::PrintEpsonAt(rig, c.scale);
    CheckTripCurve(page, c, 450);
  } else {
    const auto page = testing::PrintLaserJetAt(rig, c.scale);
    ASSERT_EQ(page.rows.size(), 751u);
    CheckTripCurve(page, c, 750);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Printers, CurveSweep,
    ::testing::Values(SweepCase{"EpsonIbm", PrinterType::EpsonIbm, 1.25f, 90, 9, 9.1},
                      SweepCase{"LaserJet", PrinterType::LaserJet, 1.00f, 150, 13, 13.1}),
    [](const ::testing::TestParamInfo<SweepCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ovcurve
