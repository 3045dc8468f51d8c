#include "analysis/curve_features.h"

#include <algorithm>
#include <cmath>

#include "exact/single_precision.h"
#include "model/curve_model.h"

namespace ovcurve {

namespace {

// The screen shows the underload feature and the jam bars only for currents above 10 %.
constexpr float kTenPercent = 0.1f;

void AddLine(std::vector<CurveFeature>& out, std::string_view element, CurvePoint low,
             CurvePoint high) {
  if (low.time < high.time) out.push_back({element, {low, high}});
}

std::vector<CurvePoint> ThermalSamples(float k, float ioc, float utc) {
  const double ratio = double{ioc} / utc;
  const double steps = std::ceil(std::log(ratio) / std::log(kThermalSampleRatio));
  const int n = static_cast<int>(std::clamp(steps, 1.0, double{kMostThermalSamples - 1}));
  std::vector<CurvePoint> samples;
  samples.reserve(static_cast<std::size_t>(n) + 1);
  for (int i = 0; i <= n; ++i) {
    // The ends are the curve points themselves, not values rounded on the way.
    const float current = i == 0   ? ioc
                          : i == n ? utc
                                   : ToSingle(ioc * std::pow(1 / ratio, double(i) / n));
    samples.push_back({current, ThermalTime(k, current)});
  }
  return samples;
}

}  // namespace

double MarkerHalfLength(std::string_view element) {
  if (element == "stall") return 3;
  if (element == "ioc-delay") return 6;
  if (element.ends_with("-start")) return 4;
  return 8;
}

std::vector<CurveFeature> CurveFeatures(const ProtectionSettings& s, float topTime) {
  CurvePoints p;
  const float k = ComputeCurvePoints(s, topTime, p);
  std::vector<CurveFeature> out;
  AddLine(out, "ioc", p[CurvePointName::IocDelay], p[CurvePointName::IocOnThermal]);
  if (p[CurvePointName::UltimateTrip].current < p[CurvePointName::IocOnThermal].current)
    out.push_back({"thermal", ThermalSamples(k, p[CurvePointName::IocOnThermal].current,
                                             p[CurvePointName::UltimateTrip].current)});
  AddLine(out, "ultimate", p[CurvePointName::UltimateTrip],
          {p[CurvePointName::UltimateTrip].current, topTime});
  out.push_back({"stall", {p[CurvePointName::LockedRotor]}});
  out.push_back({"ioc-delay", {p[CurvePointName::IocDelay]}});

  // A jam bar is drawn only where the jam current lies left of the trip curve: the relay
  // trips on the curve before the jam delay runs out otherwise.
  const bool jam = s.jamTripCurrent > kTenPercent;
  auto jamBar = [&](std::int16_t delay, float time) {
    return jam && delay > 0 && s.jamTripCurrent < TripCurrentAt(k, p, time);
  };
  if (jamBar(s.jamStartDelay, p[CurvePointName::JamStart].time))
    out.push_back({"jam-start", {p[CurvePointName::JamStart]}});
  if (jamBar(s.jamRunDelay, p[CurvePointName::JamRun].time))
    out.push_back({"jam-run", {p[CurvePointName::JamRun]}});
  AddLine(out, "jam",
          s.jamStartDelay < s.jamRunDelay ? p[CurvePointName::JamStart] : p[CurvePointName::JamRun],
          p[CurvePointName::JamTop]);

  if (s.underloadTripCurrent > kTenPercent) {
    out.push_back({"underload-start", {p[CurvePointName::UnderloadStart]}});
    out.push_back({"underload-run", {p[CurvePointName::UnderloadRun]}});
    AddLine(out, "underload",
            s.underloadStartDelay < s.underloadRunDelay ? p[CurvePointName::UnderloadStart]
                                                        : p[CurvePointName::UnderloadRun],
            p[CurvePointName::UnderloadTop]);
  }
  return out;
}

}  // namespace ovcurve
