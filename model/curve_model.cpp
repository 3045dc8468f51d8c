#include "model/curve_model.h"

#include <cmath>

#include "exact/number_text.h"
#include "exact/single_precision.h"

namespace ovcurve {

namespace {

// The delay bars of a zero setting sit on the graph's bottom edge rather than at no time.
float DelayTime(std::int16_t seconds) { return seconds >= 1 ? seconds : 0.01f; }

float ThermalConstant(const ProtectionSettings& s) {
  const double lrc = s.lockedRotorCurrent;
  return ToSingle(lrc * lrc * s.coldStallTime);
}

// Upper end of the jam vertical: below the graph when the instantaneous trip takes over,
// on the thermal curve between the ultimate and the instantaneous trip, else the top.
float JamTopTime(const ProtectionSettings& s, float k, float topTime) {
  const float jam = s.jamTripCurrent;
  if (jam > s.ultimateTripCurrent) {
    if (jam >= s.instOvercurrent) return 0.009f;
    return ThermalTime(k, jam);
  }
  return topTime;
}

float UnderloadTopTime(const ProtectionSettings& s, float k, float topTime) {
  const float ul = s.underloadTripCurrent;
  if (ul > s.ultimateTripCurrent) return ThermalTime(k, ul);
  return topTime;
}

}  // namespace

float ThermalTime(float k, float current) {
  const double i = current;
  return ToSingle(Quotient(k, i * i));
}

float ComputeCurvePoints(const ProtectionSettings& s, float topTime, CurvePoints& points) {
  const float k = ThermalConstant(s);
  const float ioc = s.instOvercurrent, lrc = s.lockedRotorCurrent, utc = s.ultimateTripCurrent,
              jam = s.jamTripCurrent, ul = s.underloadTripCurrent;
  points[CurvePointName::UltimateTrip] = {utc, ThermalTime(k, utc)};
  points[CurvePointName::IocOnThermal] = {ioc, ThermalTime(k, ioc)};
  points[CurvePointName::LockedRotor] = {lrc, ThermalTime(k, lrc)};
  const double frequency = ParseNumberText(s.lineFrequency);
  points[CurvePointName::IocDelay] = {ioc, ToSingle(Quotient(s.iocStartDelay, frequency))};
  points[CurvePointName::UnderloadStart] = {ul, DelayTime(s.underloadStartDelay)};
  points[CurvePointName::JamStart] = {jam, DelayTime(s.jamStartDelay)};
  points[CurvePointName::JamTop] = {jam, JamTopTime(s, k, topTime)};
  points[CurvePointName::UnderloadRun] = {ul, DelayTime(s.underloadRunDelay)};
  points[CurvePointName::JamRun] = {jam, DelayTime(s.jamRunDelay)};
  points[CurvePointName::UnderloadTop] = {ul, UnderloadTopTime(s, k, topTime)};
  return k;
}

float TripCurrentAt(float thermalConstant, const CurvePoints& points, float t) {
  if (points[CurvePointName::IocOnThermal].time > t)
    return points[CurvePointName::IocOnThermal].current;
  if (points[CurvePointName::UltimateTrip].time >= t)
    return ToSingle(std::sqrt(Quotient(thermalConstant, t)));
  return points[CurvePointName::UltimateTrip].current;
}

}  // namespace ovcurve
