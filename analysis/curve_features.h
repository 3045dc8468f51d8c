#pragma once
// The drawn protection curve as lines and markers in (current, time) data, for coordination
// software, the vector plot and the review sheet.
#include <string_view>
#include <vector>

#include "model/curve_points.h"
#include "model/protection_settings.h"

namespace ovcurve {

// One feature of the drawn characteristic. One point is a marker; more are a line through
// them in order. Currents are multiples of FLA, times seconds.
struct CurveFeature {
  std::string_view element;
  std::vector<CurvePoint> points;
};

// Element names, in the order the features come:
//   "ioc"        the vertical at IOC from the IOC delay up to the thermal curve
//   "thermal"    t = K / I² from IOC down to the ultimate trip current
//   "ultimate"   the vertical at the ultimate trip current up to the top time
//   "stall"      the locked-rotor point;  "ioc-delay"  the IOC delay point
//   "jam-start", "jam-run"   the jam delays, where the drawn curve shows them
//   "jam"        the jam vertical from the shorter delay up to its top point
//   "underload-start", "underload-run", "underload"   the same for an underload above 10 %
// A line whose upper end is not above its lower end is left out, as the screen draws
// nothing for it. Delays of 0 s sit at 0.01 s, the bottom of the graphs.
std::vector<CurveFeature> CurveFeatures(const ProtectionSettings& settings, float topTime);

// Half the length of a marker's line (a cross has two), in screen pixels as the screen draws
// them: 3 for the stall cross, 6 for the IOC delay tick, 4 for a start-delay bar and 8 for
// a run-delay bar.
double MarkerHalfLength(std::string_view element);

// Neighbouring thermal samples are at most this ratio apart in current: on log-log axes the
// segment is straight, so any samples join exactly; on linear axes a chord of t = K / I²
// over a ratio r strays by at most about 0.75 (r - 1)² of the time, 0.19 % at 1.05, inside
// the 0.5 % that coordination software may be asked to hold.
constexpr double kThermalSampleRatio = 1.05;
// A bound on the samples for settings files that span absurd ranges; beyond it the samples
// are spread wider but still lie on the curve.
constexpr int kMostThermalSamples = 4096;

// The printouts' graph: 0.01 s to 1000 s.
constexpr float kPrintoutTopTime = 1000.0f;

}  // namespace ovcurve
