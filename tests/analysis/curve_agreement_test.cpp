// The trip times must be the curve the program draws: for random settings, each thermal,
// IOC and ultimate trip point (I, t) lies within one pixel of a lit pixel of the screen's
// curve, and within one dot of a dot of each curve printout, at the same current.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "analysis/trip_times.h"
#include "curve/curve_plot.h"
#include "model/graph_geometry.h"
#include "print/job_bytes.h"
#include "render/printer_language.h"
#include "tests/render/page_probe.h"
#include "tests/support/rig.h"

namespace ovcurve {
namespace {

using testing::Rig;

// Settings as the dialogs accept them: whole percent and whole seconds in their ranges.
ProtectionSettings RandomEntered(std::mt19937& random) {
  auto percent = [&](int low, int high) {
    return static_cast<float>(std::uniform_int_distribution<int>(low, high)(random)) / 100.0f;
  };
  auto whole = [&](int low, int high) {
    return static_cast<std::int16_t>(std::uniform_int_distribution<int>(low, high)(random));
  };
  ProtectionSettings s;
  s.lockedRotorCurrent = percent(300, 1200);
  s.instOvercurrent = percent(static_cast<int>(s.lockedRotorCurrent * 100) + 1, 1600);
  s.iocStartDelay = whole(1, 20);
  s.ultimateTripCurrent = percent(85, 125);
  s.coldStallTime = whole(1, 60);
  s.lineFrequency = whole(0, 1) ? "60" : "50";
  s.jamTripCurrent = percent(100, 1200);
  s.jamStartDelay = whole(0, 60);
  s.jamRunDelay = whole(0, 240);
  s.underloadTripCurrent = percent(0, 90);
  s.underloadStartDelay = whole(0, 100);
  s.underloadRunDelay = whole(0, 10);
  return s;
}

struct TripPoint {
  float current, seconds;
};

// The trip points the drawn trip curve must pass through: the thermal element's times along
// the thermal segment and at the ultimate trip current (its lower end), the IOC element's
// delay at IOC. (The jam and underload delays are bands beside the curve.)
std::vector<TripPoint> TripPointsOnCurve(const ProtectionSettings& s, std::mt19937& random) {
  std::vector<TripPoint> points;
  auto add = [&](float current, TripElement element) {
    const auto t = TripAt(s, MotorPhase::Running, current).Of(element);
    EXPECT_TRUE(t) << current;
    if (t) points.push_back({current, *t});
  };
  std::uniform_real_distribution<double> along(0, 1);
  const double ratio = double{s.instOvercurrent} / s.ultimateTripCurrent;
  for (int i = 0; i < 12; ++i) {
    const float current =
        static_cast<float>(s.ultimateTripCurrent * std::pow(ratio, along(random)));
    if (current < s.instOvercurrent) add(current, TripElement::Thermal);
  }
  add(s.ultimateTripCurrent, TripElement::Thermal);
  add(s.instOvercurrent, TripElement::Ioc);
  return points;
}

TEST(CurveAgreement, TripTimesLieOnTheScreenCurve) {
  std::mt19937 random(20261223);
  int checked = 0;
  for (ScreenMode mode : {ScreenMode::Vga, ScreenMode::Ega, ScreenMode::Cga}) {
    for (int round = 0; round < 40; ++round) {
      Rig g(mode);
      g.p.settings = RandomEntered(random);
      DrawProtectionCurve(g.p);
      const DisplayMode& d = g.p.displayMode;
      for (const TripPoint& r : TripPointsOnCurve(g.p.settings, random)) {
        const int x = CurrentToX(d, r.current), y = TimeToY(d, r.seconds);
        if (!(0 < x && x < d.graphWidth && 0 < y && y < d.graphHeight)) continue;
        ++checked;
        bool lit = false;
        for (int dx = -1; dx <= 1; ++dx)
          for (int dy = -1; dy <= 1; ++dy) lit = lit || g.At(x + dx, y + dy) != 0;
        EXPECT_TRUE(lit) << "mode " << static_cast<int>(mode) << " round " << round << ": "
                         << r.current << " x FLA, " << r.seconds << " s at (" << x << ", " << y
                         << ")";
      }
    }
  }
  EXPECT_GT(checked, 1000);  // most points lie inside the graph
}

// The printouts' graph: 0.1 to 100 x FLA across, 1000 s down to 0.01 s, `scale` inches a
// decade, placed on the sheet where the frame of an empty graph is.
struct PrintedGraph {
  Page curve, empty;
  double scale, dotX, dotY;  // inches per decade, inches per dot across and down

  // A dot of the curve (not of the grid) within one dot of the point.
  bool CurveDotNear(double current, double time) const {
    const test::Box frame = test::DotBox(empty);
    const double x = frame.left + (std::log10(current) + 1) * scale;
    const double y = frame.top + (3 - std::log10(time)) * scale;
    for (int i = -1; i <= 1; ++i)
      for (int j = -1; j <= 1; ++j) {
        const double px = x + i * dotX, py = y + j * dotY;
        if (test::DotAt(curve, px, py) && !test::DotAt(empty, px, py)) return true;
      }
    return false;
  }
};

// Settings whose every feature lies left of the graph: the printout of the grid alone.
ProtectionSettings OffTheGraph() {
  ProtectionSettings s;
  SetDefaultSettings(s);
  s.instOvercurrent = s.lockedRotorCurrent = s.ultimateTripCurrent = s.jamTripCurrent = 0.001f;
  s.underloadTripCurrent = 0;
  return s;
}

Page CurvePage(const ProtectionSettings& s, PrinterType printer, float scale) {
  const PrintedJob job = InterpretPrinterStream(
      WholeJobBytes({.settings = s, .printer = printer, .scale = scale, .fullLoadAmps = 100}));
  return job.pages.empty() ? Page() : job.pages.front();
}

TEST(CurveAgreement, TripTimesLieOnThePrintedCurves) {
  std::mt19937 random(1223);
  int checked = 0;
  const struct {
    PrinterType printer;
    const char* name;
    double dotX, dotY;
  } printers[] = {{PrinterType::EpsonIbm, "Epson/IBM", 1.0 / 120, 1.0 / 72},
                  {PrinterType::LaserJet, "LaserJet", 1.0 / 150, 1.0 / 150}};
  for (const auto& printer : printers) {
    for (float scale : {0.75f, 1.25f, 1.75f}) {
      SCOPED_TRACE(std::string("printer ") + printer.name + " scale " + std::to_string(scale));
      const Page empty = CurvePage(OffTheGraph(), printer.printer, scale);
      for (int round = 0; round < 6; ++round) {
        const ProtectionSettings s = RandomEntered(random);
        const PrintedGraph graph{CurvePage(s, printer.printer, scale), empty, scale, printer.dotX,
                                 printer.dotY};
        for (const TripPoint& r : TripPointsOnCurve(s, random)) {
          const double t = r.seconds;
          if (!(t > 0.011 && t < 990)) continue;  // the frame rows, not the curve
          ++checked;
          EXPECT_TRUE(graph.CurveDotNear(r.current, t))
              << "round " << round << ": " << r.current << " x FLA, " << t << " s";
        }
      }
    }
  }
  EXPECT_GT(checked, 300);
}

}  // namespace
}  // namespace ovcurve
