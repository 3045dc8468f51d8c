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
  AddLine(out, "ioc", p(4), p(2));
  if (p(1).current < p(2).current)
    out.push_back({"thermal", ThermalSamples(k, p(2).current, p(1).current)});
  AddLine(out, "ultimate", p(1), {p(1).current, topTime});
  out.push_back({"stall", {p(3)}});
  out.push_back({"ioc-delay", {p(4)}});

  // A jam bar is drawn only where the jam current lies left of the trip curve: the relay
  // trips on the curve before the jam delay runs out otherwise.
  const bool jam = s.jamTripCurrent > kTenPercent;
  auto jamBar = [&](std::int16_t delay, float time) {
    return jam && delay > 0 && s.jamTripCurrent < TripCurrentAt(k, p, time);
  };
  if (jamBar(s.jamStartDelay, p(6).time)) out.push_back({"jam-start", {p(6)}});
  if (jamBar(s.jamRunDelay, p(9).time)) out.push_back({"jam-run", {p(9)}});
  AddLine(out, "jam", s.jamStartDelay < s.jamRunDelay ? p(6) : p(9), p(7));

  if (s.underloadTripCurrent > kTenPercent) {
    out.push_back({"underload-start", {p(5)}});
    out.push_back({"underload-run", {p(8)}});
    AddLine(out, "underload", s.underloadStartDelay < s.underloadRunDelay ? p(5) : p(8), p(10));
  }
  return out;
}

}  // namespace ovcurve
