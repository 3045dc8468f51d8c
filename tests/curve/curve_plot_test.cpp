#include "curve/curve_plot.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>

#include "model/graph_geometry.h"
#include "tests/support/example_settings.h"
#include "tests/support/rig.h"

namespace ovcurve {
namespace {

using testing::Rig;

using Offsets = std::set<std::pair<int, int>>;

void Horizontal(Offsets& o, int x, int y, int a) {
  for (int i = x - a; i <= x + a; ++i) o.insert({i, y});
}
void Vertical(Offsets& o, int x, int fromY, int toY) {
  for (int y = fromY; y <= toY; ++y) o.insert({x, y});
}
void Cross(Offsets& o, int x, int y) {
  Horizontal(o, x, y, 3);
  Vertical(o, x, y - 3, y + 3);
}
// The thermal curve t = K / I², one pixel per row, from the current at each row's time.
void Thermal(Offsets& o, const DisplayMode& d, double k, int fromY, int toY) {
  for (int y = std::max(fromY, 1); y <= std::min(toY, d.graphHeight - 1); ++y) {
    const double t = std::pow(10.0, y / (d.pixelsPerDecade * double{d.verticalScale}) - 2);
    const double current = std::sqrt(k / t);
    o.insert({static_cast<int>(std::nearbyint((std::log10(current) + 1) * 96)), y});
  }
}

Offsets Keys(const std::map<std::pair<int, int>, int>& lit) {
  Offsets o;
  for (const auto& [at, color] : lit) o.insert(at);
  return o;
}

// The curve alone, on a cleared screen.
std::unique_ptr<Rig> Drawn(ScreenMode mode, void (*change)(ProtectionSettings&) = nullptr) {
  auto s = std::make_unique<Rig>(mode);
  if (change) change(s->p.settings);
  DrawProtectionCurve(s->p);
  return s;
}

TEST(CurvePlot, DefaultCurveInEachMode) {
  const struct {
    ScreenMode mode;
    int crossY, tickY, thermalFrom, thermalTo;
  } cases[] = {
      {ScreenMode::Vga, 305, 21, 281, 454},
      {ScreenMode::Ega, 222, 16, 205, 331},
      {ScreenMode::Cga, 127, 9, 117, 189},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(ModeName(c.mode));
    Rig s(c.mode);
    s.p.io.SetTextColor(3);
    DrawProtectionCurve(s.p);
    const DisplayMode& d = s.p.displayMode;
    const int h = d.graphHeight;
    Offsets expected;
    Cross(expected, 171, c.crossY);
    Horizontal(expected, 183, c.tickY, 6);            // IOC tick
    Vertical(expected, 183, c.tickY, c.thermalFrom);  // IOC vertical
    Thermal(expected, d, 540, c.thermalFrom, c.thermalTo);
    Vertical(expected, 96, c.thermalTo, h);  // ultimate trip vertical
    // No jam bars (jam at or above the overcurrent), an empty jam vertical, no underload.
    const auto lit = s.Lit();
    EXPECT_EQ(Keys(lit), expected);
    if (c.mode == ScreenMode::Vga) {
      // The thermal curve runs from the overcurrent vertical to the ultimate trip vertical.
      Offsets curve;
      Thermal(curve, d, 540, c.thermalFrom, c.thermalTo);
      EXPECT_EQ(*curve.rbegin(), std::make_pair(183, c.thermalFrom));
      EXPECT_EQ(*curve.begin(), std::make_pair(96, c.thermalTo));
    }
    if (d.useColor) {
      EXPECT_EQ(lit.at({168, c.crossY}), 10);
      EXPECT_EQ(lit.at({177, c.tickY}), 10);
      EXPECT_EQ(lit.at({183, c.tickY}), 15);  // the vertical starts on the tick
      EXPECT_EQ(lit.at({96, h}), 15);
      EXPECT_EQ(s.p.io.CurrentColor(), 15);
    } else {
      for (const auto& [at, color] : lit) EXPECT_EQ(color, 15);
      EXPECT_EQ(s.p.io.CurrentColor(), 3);  // no colour change in two-colour mode
    }
  }
}

constexpr auto SecondExample = testing::SetSecondExample;

// The parts of the second example that are not jam or underload features.
Offsets SecondExampleTripCurve(const DisplayMode& d) {
  Offsets o;
  Cross(o, 171, 288);          // 600 % at 10 s
  Horizontal(o, 192, 104, 6);  // 0.12 s at 1000 %
  Vertical(o, 192, 104, 245);  // up to 3.6 s
  Thermal(o, d, 360, 245, 426);
  Vertical(o, 102, 426, d.graphHeight);  // 115 % from 272 s
  return o;
}

TEST(CurvePlot, SecondExampleShowsJamAndUnderloadFeatures) {
  const auto s = Drawn(ScreenMode::Vga, SecondExample);
  const auto lit = s->Lit();
  Offsets expected = SecondExampleTripCurve(s->p.displayMode);
  Offsets features;
  Horizontal(features, 142, 259, 4);  // jam start bar, 5 s
  Horizontal(features, 142, 221, 8);  // jam run bar, 2 s
  Vertical(features, 142, 221, 346);  // jam vertical from the run delay to 40 s
  Horizontal(features, 67, 317, 4);   // underload start bar, 20 s
  Horizontal(features, 67, 259, 8);   // underload run bar, 5 s
  Vertical(features, 67, 259, 461);   // underload vertical to the top edge
  expected.insert(features.begin(), features.end());
  EXPECT_EQ(Keys(lit), expected);
  EXPECT_EQ(lit.at({138, 259}), 10);
  EXPECT_EQ(lit.at({150, 221}), 10);
  EXPECT_EQ(lit.at({142, 300}), 15);
  EXPECT_EQ(lit.at({63, 317}), 10);
  EXPECT_EQ(lit.at({67, 461}), 15);
}

TEST(CurvePlot, JamBarsFollowTheTripCurve) {
  const struct {
    const char* what;
    void (*change)(ProtectionSettings&);
    bool startBar, runBar;
    int verticalFrom;
  } cases[] = {
      // A zero delay hides its bar; the vertical then starts at 0.01 s, the bottom edge.
      {"zero run delay",
       [](ProtectionSettings& s) {
         SecondExample(s);
         s.jamRunDelay = 0;
       },
       true, false, 0},
      // 40 s at 300 % is on the thermal curve: a 60 s start bar would lie right of it.
      {"start delay beyond the thermal time",
       [](ProtectionSettings& s) {
         SecondExample(s);
         s.jamStartDelay = 60;
       },
       false, true, 221},
      // Equal delays: the vertical starts at the run delay.
      {"equal delays",
       [](ProtectionSettings& s) {
         SecondExample(s);
         s.jamStartDelay = 2;
       },
       true, true, 221},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto s = Drawn(ScreenMode::Vga, c.change);
    const auto lit = s->Lit();
    const int startY = TimeToY(s->p.displayMode, s->p.curvePoints[CurvePointName::JamStart].time);
    EXPECT_EQ(lit.count({138, startY}) == 1, c.startBar);
    EXPECT_EQ(lit.count({134, 221}) == 1, c.runBar);
    EXPECT_EQ(lit.count({142, c.verticalFrom}), 1u);
    EXPECT_EQ(lit.count({142, c.verticalFrom - 1}), 0u);
    EXPECT_EQ(lit.count({142, 346}), 1u);
    EXPECT_EQ(lit.count({142, 347}), 0u);
  }
}

TEST(CurvePlot, UnderloadOfTenAndElevenPercent) {
  const Offsets defaults = Keys(Drawn(ScreenMode::Vga)->Lit());
  // 10 % is not above the threshold: nothing of the underload feature.
  EXPECT_EQ(
      Keys(Drawn(ScreenMode::Vga, [](ProtectionSettings& s) { s.underloadTripCurrent = 0.1f; })
               ->Lit()),
      defaults);
  // 11 % lies at X 4: both bars fail their size tests, the vertical is drawn from the run
  // delay (100 s is not below 10 s) to the top edge.
  Offsets expected = defaults;
  Vertical(expected, 4, 288, 461);
  EXPECT_EQ(
      Keys(Drawn(ScreenMode::Vga, [](ProtectionSettings& s) { s.underloadTripCurrent = 0.11f; })
               ->Lit()),
      expected);
}

TEST(CurvePlot, OvercurrentDelayBeyondTheThermalTime) {
  const auto s = Drawn(ScreenMode::Vga, [](ProtectionSettings& s) {
    s.instOvercurrent = 16.0f;
    s.lockedRotorCurrent = 3.0f;
    s.coldStallTime = 1;
    s.iocStartDelay = 20;
  });
  // The tick at 1/3 s is drawn and the thermal curve starts at 35 ms; the vertical that
  // would join them runs downwards and is empty.
  Offsets column;
  for (const auto& [at, color] : s->Lit())
    if (at.first == 212) column.insert(at);
  EXPECT_EQ(column, (Offsets{{212, 52}, {212, 146}}));
  EXPECT_EQ(s->At(206, 146), 10);
  EXPECT_EQ(s->At(218, 146), 10);
}

}  // namespace
}  // namespace ovcurve
