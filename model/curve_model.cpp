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
  points(1) = {utc, ThermalTime(k, utc)};
  points(2) = {ioc, ThermalTime(k, ioc)};
  points(3) = {lrc, ThermalTime(k, lrc)};
  const double frequency = ParseNumberText(s.lineFrequency);
  points(4) = {ioc, ToSingle(Quotient(s.iocStartDelay, frequency))};
  points(5) = {ul, DelayTime(s.underloadStartDelay)};
  points(6) = {jam, DelayTime(s.jamStartDelay)};
  points(7) = {jam, JamTopTime(s, k, topTime)};
  points(8) = {ul, DelayTime(s.underloadRunDelay)};
  points(9) = {jam, DelayTime(s.jamRunDelay)};
  points(10) = {ul, UnderloadTopTime(s, k, topTime)};
  return k;
}

float TripCurrentAt(float thermalConstant, const CurvePoints& points, float t) {
  if (points(2).time > t) return points(2).current;
  if (points(1).time >= t) return ToSingle(std::sqrt(Quotient(thermalConstant, t)));
  return points(1).current;
}

}  // namespace ovcurve
