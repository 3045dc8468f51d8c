#include "analysis/trip_times.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "exact/single_precision.h"
#include "model/curve_model.h"
#include "model/curve_points.h"

namespace ovcurve {

namespace {

// A test current this far either side of a pickup is clear of the relay's pickup
// tolerance, so the element's trip or its absence is what the test shows: 90 % and 110 %
// of the pickup.
constexpr int kBelowPercent = 90, kAbovePercent = 110;

// The top of the graph plays no part in a trip time; any value serves.
constexpr float kAnyTopTime = 1000.0f;

// Whole digits over a power of ten, divided in one step so that the result is the double
// nearest the decimal number (2.8, not 28 x 0.1 = 2.8000000000000003).
double Decimal(double digits, int exponent) {
  return exponent < 0 ? digits / std::pow(10.0, -exponent) : digits * std::pow(10.0, exponent);
}

// A value rounded to two significant figures.
double TwoFigures(double value) {
  if (!(value > 0) || !std::isfinite(value)) return value;
  const int exponent = static_cast<int>(std::floor(std::log10(value))) - 1;
  return Decimal(std::nearbyint(Decimal(value, -exponent)), exponent);
}

// The setting in whole percent, as it was entered, so that the points around it are round
// numbers too.
double EnteredPercent(float current) { return std::nearbyint(double{current} * 100); }

// A percentage of a setting, as a multiple of FLA.
double PercentOf(float current, int percent) {
  return Decimal(EnteredPercent(current) * percent, -4);
}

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
  auto set = [&](TripElement e, float seconds) {
    r.seconds[static_cast<std::size_t>(e)] = seconds;
  };
  if (current >= s.ultimateTripCurrent) set(TripElement::Thermal, ThermalTime(k, current));
  if (current >= s.instOvercurrent) set(TripElement::Ioc, points[CurvePointName::IocDelay].time);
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
    add(PercentOf(pickup, kBelowPercent));
    add(PercentOf(pickup, kAbovePercent));
  }
  if (s.underloadTripCurrent > 0) {
    add(PercentOf(s.underloadTripCurrent, kBelowPercent));
    add(PercentOf(s.underloadTripCurrent, kAbovePercent));
  }
  add(PercentOf(s.lockedRotorCurrent, 100));
  add(TwoFigures(std::sqrt(double{s.ultimateTripCurrent} * s.instOvercurrent)));
  std::sort(plan.begin(), plan.end());
  plan.erase(std::unique(plan.begin(), plan.end()), plan.end());
  return plan;
}

}  // namespace ovcurve
