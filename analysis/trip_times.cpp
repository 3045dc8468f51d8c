#include "analysis/trip_times.h"

#include "model/curve_model.h"
#include "model/curve_points.h"

namespace ovcurve {

namespace {

// The top of the graph plays no part in a trip time; any value serves.
constexpr float kAnyTopTime = 1000.0f;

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

}  // namespace ovcurve
