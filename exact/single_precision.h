#pragma once
// Arithmetic on values that settings files can make anything (zero, negative, NaN, huge):
// the IEEE results without the traps, so callers test the outcome instead of the operands.
#include <cmath>
#include <limits>

namespace ovcurve {

// A double rounded to single precision; beyond the single range it becomes infinity.
inline float ToSingle(double value) {
  constexpr double kMax = std::numeric_limits<float>::max();
  // Half an ulp above the largest single still rounds down to it.
  constexpr double kOverflow = kMax + 0x1p103;
  if (std::isnan(value)) return std::numeric_limits<float>::quiet_NaN();
  if (value >= kOverflow) return std::numeric_limits<float>::infinity();
  if (value <= -kOverflow) return -std::numeric_limits<float>::infinity();
  if (value > kMax) return std::numeric_limits<float>::max();
  if (value < -kMax) return -std::numeric_limits<float>::max();
  return static_cast<float>(value);
}

// a / b, with the IEEE answer for a zero divisor (infinity, or NaN for 0 / 0).
inline double Quotient(double a, double b) {
  if (b != 0 || std::isnan(b)) return a / b;
  if (a == 0 || std::isnan(a)) return std::numeric_limits<double>::quiet_NaN();
  const bool negative = std::signbit(a) != std::signbit(b);
  return negative ? -std::numeric_limits<double>::infinity()
                  : std::numeric_limits<double>::infinity();
}

}  // namespace ovcurve
