#include "model/graph_geometry.h"

#include <cmath>
#include <limits>

#include "exact/single_precision.h"

namespace ovcurve {

namespace {

std::optional<std::int16_t> Offset(double exact) {
  const double rounded = std::nearbyint(exact);  // ties to even
  if (!(rounded >= INT16_MIN && rounded <= INT16_MAX)) return std::nullopt;
  return static_cast<std::int16_t>(rounded);
}

}  // namespace

std::optional<std::int16_t> TryCurrentToX(const DisplayMode& d, float current) {
  return Offset((Log10(current) + 1) * d.pixelsPerDecade);
}

std::optional<std::int16_t> TryTimeToY(const DisplayMode& d, float time) {
  return Offset((Log10(time) + 2) * d.pixelsPerDecade * static_cast<double>(d.verticalScale));
}

std::int16_t CurrentToX(const DisplayMode& d, float current) {
  return TryCurrentToX(d, current).value_or(kNoOffset);
}

std::int16_t TimeToY(const DisplayMode& d, float time) {
  return TryTimeToY(d, time).value_or(kNoOffset);
}

float GraphTopTime(const DisplayMode& d) {
  const double decades = Quotient(d.graphHeight, d.pixelsPerDecade * double{d.verticalScale});
  if (!std::isfinite(decades)) return std::numeric_limits<float>::infinity();
  return ToSingle(std::pow(10.0, decades - 2));
}

}  // namespace ovcurve
