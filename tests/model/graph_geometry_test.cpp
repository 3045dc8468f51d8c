/*
 * Checks how currents and times become pixel offsets on the logarithmic graph, and how the time at
 * its top edge follows from a display mode's scale. An offset is the number of decades from the
 * graph's origin, 0.1 for current and 0.01 s for time, times the pixels per decade, rounded. The
 * Try forms report a value with no offset, where CurrentToX returns kNoOffset.
 */
#include "model/graph_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace ovcurve {
namespace {

DisplayMode Mode(ScreenMode m) { return DisplayModeFor(m); }

TEST(GraphGeometry, DecadesMapToWholeOffsets) {
  const DisplayMode vga = Mode(ScreenMode::Vga), ega = Mode(ScreenMode::Ega),
                    cga = Mode(ScreenMode::Cga);
  EXPECT_EQ(CurrentToX(vga, 0.1f), 0);
  EXPECT_EQ(CurrentToX(vga, 1.0f), 96);
  EXPECT_EQ(CurrentToX(vga, 10.0f), 192);
  EXPECT_EQ(CurrentToX(vga, 100.0f), 288);
  EXPECT_EQ(CurrentToX(vga, 0.05f), -29);  // unclipped
  EXPECT_EQ(TimeToY(vga, 0.01f), 0);
  EXPECT_EQ(TimeToY(vga, 1.0f), 192);
  EXPECT_EQ(TimeToY(ega, 1.0f), 140);
  EXPECT_EQ(TimeToY(cga, 1.0f), 80);
  EXPECT_EQ(TimeToY(vga, 0.009f), -4);
  // Five decades above 0.01 s is about 480 pixels, so a time past the top edge is returned as it
  // is, not clipped.
  EXPECT_GT(TimeToY(vga, 1000.0f), vga.graphHeight);
}

TEST(GraphGeometry, Log10IsDoublePrecision) {
  EXPECT_EQ(Log10(100.0f), std::log(100.0) / std::log(10.0));
  EXPECT_DOUBLE_EQ(Log10(0.1f), std::log10(double{0.1f}));
  EXPECT_EQ(Log10(0.0f), -std::numeric_limits<double>::infinity());
  EXPECT_TRUE(std::isnan(Log10(-1.0f)));
}

TEST(GraphGeometry, TopTimeOfEachMode) {
  // 461 pixels at 96 to the decade is 4.802 decades above 0.01 s, hence 633.99 s.
  EXPECT_NEAR(GraphTopTime(Mode(ScreenMode::Vga)), 633.99, 0.005);
  EXPECT_NEAR(GraphTopTime(Mode(ScreenMode::Ega)), 571.67, 0.005);
  EXPECT_NEAR(GraphTopTime(Mode(ScreenMode::Cga)), 530.89, 0.005);
  EXPECT_EQ(TimeToY(Mode(ScreenMode::Vga), GraphTopTime(Mode(ScreenMode::Vga))), 461);
  EXPECT_EQ(GraphTopTime(DisplayMode{}), std::numeric_limits<float>::infinity());
}

TEST(GraphGeometry, ArgumentsWithoutAnOffsetAreReported) {
  constexpr float kInf = std::numeric_limits<float>::infinity();
  const DisplayMode vga = Mode(ScreenMode::Vga);
  for (float bad : {0.0f, -0.0f, -3.0f, kInf, -kInf, std::numeric_limits<float>::quiet_NaN()}) {
    EXPECT_FALSE(TryCurrentToX(vga, bad)) << bad;
    EXPECT_FALSE(TryTimeToY(vga, bad)) << bad;
    EXPECT_EQ(CurrentToX(vga, bad), kNoOffset) << bad;
  }
  // Every positive finite single has an offset in these geometries.
  const float smallest = std::numeric_limits<float>::denorm_min();
  const float largest = std::numeric_limits<float>::max();
  // The smallest single is about 1.4e-45, some 43.85 decades left of 0.1, and 43.85 * 96 rounds to
  // 4210.
  EXPECT_EQ(TryCurrentToX(vga, smallest), -4210);
  EXPECT_EQ(TryCurrentToX(vga, largest), 3795);
  // A geometry that would need more than 16 bits.
  DisplayMode wide = vga;
  wide.pixelsPerDecade = 30000;
  // Four decades of 30000 pixels make 120000, while 0.1 stays at 0 whatever the scale.
  EXPECT_FALSE(TryCurrentToX(wide, 1000.0f));
  EXPECT_EQ(TryCurrentToX(wide, 0.1f), 0);
}

}  // namespace
}  // namespace ovcurve
