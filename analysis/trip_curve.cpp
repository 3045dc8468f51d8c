#include "analysis/trip_curve.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "analysis/curve_features.h"
#include "analysis/number_output.h"
#include "exact/single_precision.h"
#include "model/curve_model.h"

namespace ovcurve {

namespace {

// The curve reaches the graphs' right edge, 100 x FLA.
constexpr double kRightEdge = 100;

constexpr TripElement kCurveElements[] = {TripElement::Thermal, TripElement::Ioc, TripElement::Jam};

float PickupOf(const ProtectionSettings& s, TripElement e) {
  switch (e) {
    case TripElement::Thermal: return s.ultimateTripCurrent;
    case TripElement::Ioc: return s.instOvercurrent;
    case TripElement::Jam: return s.jamTripCurrent;
    case TripElement::Underload: break;
  }
  return 0;
}

struct Trip {
  float time;
  TripElement element;
};

// The first trip at `current` of the elements whose pickup is below it (`strictly`) or at
// most it; nothing when none of them trips.
std::optional<Trip> FirstTrip(const ProtectionSettings& s, MotorPhase phase, float current,
                              bool strictly) {
  const TripResult r = TripAt(s, phase, current);
  std::optional<Trip> first;
  for (TripElement e : kCurveElements) {
    const float pickup = PickupOf(s, e);
    if (!r.Of(e) || (strictly ? !(pickup < current) : !(pickup <= current))) continue;
    if (!first || *r.Of(e) < first->time) first = Trip{*r.Of(e), e};
  }
  return first;
}

}  // namespace

std::vector<TripCurvePoint> RunningTripCurve(const ProtectionSettings& s, float topTime) {
  return TripCurve(s, MotorPhase::Running, topTime);
}

std::vector<TripCurvePoint> TripCurve(const ProtectionSettings& s, MotorPhase phase,
                                      float topTime) {
  CurvePoints points;
  const float k = ComputeCurvePoints(s, topTime, points);
  std::vector<float> breaks;
  for (TripElement e : kCurveElements) breaks.push_back(PickupOf(s, e));
  const float lowest = *std::min_element(breaks.begin(), breaks.end());
  const float highest = *std::max_element(breaks.begin(), breaks.end());
  const float end = ToSingle(std::max(kRightEdge, 2.0 * highest));
  // Where the thermal curve meets a delay, the first trip turns from one to the other.
  for (const float delay :
       {points[CurvePointName::IocDelay].time,
        static_cast<float>(phase == MotorPhase::Running ? s.jamRunDelay : s.jamStartDelay)})
    if (delay > 0) breaks.push_back(ToSingle(std::sqrt(double{k} / delay)));
  breaks.push_back(end);
  std::erase_if(breaks, [&](float b) { return !(b >= lowest && b <= end); });
  std::sort(breaks.begin(), breaks.end());
  breaks.erase(std::unique(breaks.begin(), breaks.end()), breaks.end());

  std::vector<TripCurvePoint> curve;
  const auto add = [&](float current, const Trip& trip) {
    curve.push_back({current, trip.time, trip.element});
  };
  for (std::size_t i = 0; i < breaks.size(); ++i) {
    const float b = breaks[i];
    const auto at = FirstTrip(s, phase, b, false);
    if (!at) continue;  // cannot happen from the lowest pickup up; nothing to draw without
    if (i == 0) {
      if (at->time < topTime) add(b, {topTime, at->element});
    } else {
      // The stretch from the last break: thermal samples inside it where thermal trips first.
      const float a = breaks[i - 1];
      const float middle = ToSingle(std::sqrt(double{a} * b));
      if (const auto inside = FirstTrip(s, phase, middle, false);
          inside && inside->element == TripElement::Thermal) {
        const double ratio = double{b} / a;
        const int n =
            static_cast<int>(std::clamp(std::ceil(std::log(ratio) / std::log(kThermalSampleRatio)),
                                        1.0, double{kMostThermalSamples}));
        for (int j = 1; j < n; ++j) {
          const float current = ToSingle(a * std::pow(ratio, double(j) / n));
          add(current, {ThermalTime(k, current), TripElement::Thermal});
        }
      }
      const auto below = FirstTrip(s, phase, b, true);
      if (below && below->time != at->time) add(b, *below);
    }
    add(b, *at);
  }
  return curve;
}

std::string TripCurveTable(const std::vector<TripCurvePoint>& curve, const MotorScale& scale) {
  const bool secondary = scale.primaryAmps && scale.secondaryAmps;
  std::string out = secondary ? "secondary_amps\tseconds\telement\n" : "amps\tseconds\telement\n";
  for (const TripCurvePoint& p : curve) {
    double amps = double{p.current} * scale.fullLoadAmps.value_or(1);
    if (secondary) amps = amps * *scale.secondaryAmps / *scale.primaryAmps;
    out += ShortestText(ToSingle(amps)) + "\t" + ShortestText(p.time) + "\t" +
           std::string(ElementName(p.element)) + "\n";
  }
  return out;
}

std::string OpenDssCurve(const std::vector<TripCurvePoint>& curve, const std::string& name) {
  std::vector<std::pair<float, float>> points;
  for (std::size_t i = 0; i < curve.size(); ++i) {
    const TripCurvePoint& p = curve[i];
    const bool stepAbove = i + 1 < curve.size() && curve[i + 1].current == p.current;
    if (stepAbove && i == 0) continue;  // the top of the first vertical
    const float current =
        stepAbove ? ToSingle(double{p.current} * (1 - kOpenDssStepBelow)) : p.current;
    // OpenDSS wants the currents to rise: a point crowded onto the one before it goes.
    if (!points.empty() && !(current > points.back().first)) continue;
    points.emplace_back(current, p.time);
  }
  std::string c, t;
  for (const auto& [current, time] : points) {
    if (!c.empty()) {
      c += ' ';
      t += ' ';
    }
    c += ShortestText(current);
    t += ShortestText(time);
  }
  return "New TCC_Curve." + name + " npts=" + std::to_string(points.size()) + " C_array=[" + c +
         "] T_array=[" + t + "]\n";
}

std::string OpenDssName(const std::string& path) {
  std::string base = path.substr(path.find_last_of('/') + 1);
  base = base.substr(0, base.rfind('.'));
  std::string name;
  for (char c : base)
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')
      name += c;
  return name.empty() ? "ovcurve" : name;
}

}  // namespace ovcurve
