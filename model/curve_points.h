#pragma once
// The ten characteristic points of the protection curve.
#include <array>

namespace ovcurve {

struct CurvePoint {
  float current = 0;  // multiple of FLA
  float time = 0;     // seconds
  bool operator==(const CurvePoint&) const = default;
};

struct CurvePoints {
  std::array<CurvePoint, 10> points{};
  // Points are numbered 1 to 10.
  CurvePoint& operator()(int k) { return points.at(static_cast<std::size_t>(k - 1)); }
  const CurvePoint& operator()(int k) const { return points.at(static_cast<std::size_t>(k - 1)); }
};

}  // namespace ovcurve
