#include "analysis/trip_times.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "curve/curve_model.h"
#include "exact/single_precision.h"
#include "state/curve_points.h"

namespace ovcurve {

namespace {

// A test current this far either side of a pickup is clear of the relay's pickup
// tolerance, so the element's trip or its absence is what the test shows.
constexpr double kBelow = 0.9, kAbove = 1.1;

// The top of the graph plays no part in a trip time; any value serves.
constexpr float kAnyTopTime = 1000.0f;

// A value rounded to two significant figures.
double TwoFigures(double value) {
  if (!(value > 0) || !std::isfinite(value)) return value;
  const double unit = std::pow(10.0, std::floor(std::log10(value)) - 1);
  return std::nearbyint(value / unit) * unit;
}

// The setting as the decimal value it was entered as: a whole percent, so that the points
// around it are round numbers too.
double Entered(float current) { return std::nearbyint(double{current} * 100) / 100; }

}  // namespace

std::string_view ElementName(TripElement element) {
  switch (element) {
    case TripElement::Thermal: return "thermal";
    case TripElement::Ioc: return "ioc";
    case TripElement::Jam: return "jam";
    case TripElement::Underload: return "underload";
  }
  return "";
}

TripResult TripAt(const ProtectionSettings& s, MotorPhase phase, float current) {
  CurvePoints points;
  const float k = ComputeCurvePoints(s, kAnyTopTime, points);
  const bool starting = phase == MotorPhase::Starting;
  TripResult r;
  r.current = current;
  auto set = [&](TripElement e, float seconds) { r.seconds[static_cast<std::size_t>(e)] = seconds; };
  if (current >= s.ultimateTripCurrent) set(TripElement::Thermal, ThermalTime(k, current));
  if (current >= s.instOvercurrent) set(TripElement::Ioc, points(4).time);
  if (current >= s.jamTripCurrent)
    set(TripElement::Jam, starting ? s.jamStartDelay : s.jamRunDelay);
  if (current < s.underloadTripCurrent)
    set(TripElement::Underload, starting ? s.underloadStartDelay : s.underloadRunDelay);
  for (TripElement e : kTripElements)
    if (r.Of(e) && (!r.first || *r.Of(e) < *r.Of(*r.first))) r.first = e;
  return r;
}

std::vector<double> StandardTestPlan(const ProtectionSettings& s) {
  std::vector<double> plan;
  auto add = [&](double current) {
    if (std::isfinite(current) && current > 0 && std::isfinite(ToSingle(current)))
      plan.push_back(current);
  };
  for (float pickup : {s.ultimateTripCurrent, s.instOvercurrent, s.jamTripCurrent}) {
    add(Entered(pickup) * kBelow);
    add(Entered(pickup) * kAbove);
  }
  if (s.underloadTripCurrent > 0) {
    add(Entered(s.underloadTripCurrent) * kBelow);
    add(Entered(s.underloadTripCurrent) * kAbove);
  }
  add(Entered(s.lockedRotorCurrent));
  add(TwoFigures(std::sqrt(double{s.ultimateTripCurrent} * s.instOvercurrent)));
  std::sort(plan.begin(), plan.end());
  plan.erase(std::unique(plan.begin(), plan.end()), plan.end());
  return plan;
}

}  // namespace ovcurve
