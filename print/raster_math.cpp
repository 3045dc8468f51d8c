/*
 * Turns times, currents and positions into dot positions and sets runs of dots in raster bytes. A
 * value without a logarithm travels as NaN through the double-valued steps until RasterRound makes
 * it kNoPosition, which both setters skip. Runs are clipped to the raster, so callers may pass
 * ends outside it.
 */
#include "print/raster_math.h"

#include <algorithm>
#include <cmath>

#include "exact/number_text.h"
#include "exact/single_precision.h"
#include "model/graph_geometry.h"

namespace ovcurve {

int RasterRound(double value) {
  if (!std::isfinite(value)) return kNoPosition;
  // Clamping comes before the cast because converting a double beyond int's range is undefined.
  constexpr double kFar = 1 << 24;
  return static_cast<int>(RoundHalfEven(std::clamp(value, -kFar, kFar)));
}

double HundredthsOfDecade(float value) {
  const double log = Log10(value);
  if (!std::isfinite(log)) return std::nan("");
  return RoundHalfEven(100.0 * log);
}

double LowerOf(double a, double b) {
  // std::min alone would return a when only b is NaN, losing the missing position.
  if (std::isnan(a) || std::isnan(b)) return std::nan("");
  return std::min(a, b);
}

float NearestRoundValue(double value) {
  // Single-precision thresholds and units, halfway between one grid value and the next.
  float unit = 0.01f;
  // Each threshold is 9.5 of the next smaller unit, where rounding reaches the next power of ten:
  // 94 gives 9 x 10 = 90, 96 gives 1 x 100.
  if (value > 950.0f)
    unit = 1000.0f;
  else if (value > 95.0f)
    unit = 100.0f;
  else if (value > 9.5f)
    unit = 10.0f;
  else if (value > 0.95f)
    unit = 1.0f;
  else if (value > 0.095f)
    unit = 0.1f;
  return ToSingle(std::floor(value / unit + 0.5) * unit);
}

std::string PowerOfTenText(float value) {
  if (value == 0.01f) return ".01";
  if (value == 0.1f) return ".1";
  if (value == 1.0f) return "1";
  if (value == 10.0f) return "10";
  if (value == 100.0f) return "100";
  if (value == 1000.0f) return "1000";
  if (value == 10000.0f) return "10000";
  return {};
}

void SetColumns(std::uint8_t* band, int count, int from, int to, std::uint8_t bit) {
  if (from == kNoPosition || to == kNoPosition) return;
  const int first = std::max(from, 0);
  const int last = std::min(to, count - 1);
  for (int c = first; c <= last; ++c) band[c] = static_cast<std::uint8_t>(band[c] | bit);
}

void SetRowDots(std::uint8_t* row, int bytes, int from, int to) {
  if (from == kNoPosition || to == kNoPosition) return;
  const int first = std::max(from, 0);
  const int last = std::min(to, 8 * bytes - 1);
  if (first > last) return;
  // A byte at a time: the first dot's byte from its bit on, whole bytes, the last dot's
  // byte up to its bit (the first dot in the top bit).
  const int head = first >> 3, tail = last >> 3;
  // For dots 3 to 9, from_bit is 0x1F in byte 0 and to_bit is the low byte of 0xFF00 >> 2, 0xC0,
  // in byte 1.
  const auto from_bit = static_cast<std::uint8_t>(0xFFu >> (first & 7));
  const auto to_bit = static_cast<std::uint8_t>(0xFF00u >> ((last & 7) + 1));
  if (head == tail) {
    row[head] = static_cast<std::uint8_t>(row[head] | (from_bit & to_bit));
    return;
  }
  row[head] = static_cast<std::uint8_t>(row[head] | from_bit);
  for (int b = head + 1; b < tail; ++b) row[b] = 0xFF;
  row[tail] = static_cast<std::uint8_t>(row[tail] | to_bit);
}

}  // namespace ovcurve
