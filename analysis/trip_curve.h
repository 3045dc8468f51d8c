#pragma once
// The running motor's trip curve as other tools take a curve: the time the relay takes to trip
// at each current from its lowest pickup up, as a current-time table for test-set software and
// coordination suites, and as an OpenDSS TCC_Curve.
#include <string>
#include <vector>

#include "analysis/relay_test.h"
#include "analysis/trip_times.h"
#include "model/protection_settings.h"

namespace ovcurve {

// One point of the curve: a multiple of FLA, seconds, and the element that trips there.
struct TripCurvePoint {
  float current = 0;
  float time = 0;
  TripElement element = TripElement::Thermal;
};

// The first trip of the thermal, IOC and jam elements of a running motor (the underload
// element trips below a current, not above one, and has no place on such a curve), in
// ascending current: a vertical from `topTime` down at the lowest pickup; each pickup above
// it a step, two points at one current (the time just below it, then at it); the thermal
// stretches sampled at most kThermalSampleRatio apart; the last point at 100 x FLA (or twice
// the highest pickup, when that is further).
std::vector<TripCurvePoint> RunningTripCurve(const ProtectionSettings& settings, float topTime);
// The same curve with the jam element timing with the delay of `phase`: the curve a test
// made in that phase holds its shots to.
std::vector<TripCurvePoint> TripCurve(const ProtectionSettings& settings, MotorPhase phase,
                                      float topTime);

// A header line, then one line per point: amperes, seconds and the element, separated by
// tabs. Primary amperes, or secondary ones when the scale has the transformer; the scale must
// have the full load amps.
std::string TripCurveTable(const std::vector<TripCurvePoint>& curve, const MotorScale& scale);

// `New TCC_Curve.NAME npts=N C_array=[...] T_array=[...]`, currents in multiples of FLA.
// OpenDSS interpolates between points and wants the currents to rise, so the top of the first
// vertical is left out (below the first current nothing trips) and the upper point of a step
// sits a ten-thousandth below its current.
std::string OpenDssCurve(const std::vector<TripCurvePoint>& curve, const std::string& name);
// A name OpenDSS takes, from a settings file's: its letters, digits and underscores before the
// extension; "ovcurve" when none are left.
std::string OpenDssName(const std::string& path);

// How far below a step's current OpenDSS's upper point of the step sits.
constexpr double kOpenDssStepBelow = 1e-4;

}  // namespace ovcurve
