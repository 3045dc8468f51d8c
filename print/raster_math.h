#pragma once
// Arithmetic shared by the three curve printouts: rounding to dot positions that tolerates
// settings without a logarithm, the nearest round value of a grid row, and setting runs of
// dots in a band or a row.
#include <cstdint>
#include <limits>
#include <string>

namespace ovcurve {

// A position that does not exist (the value had no logarithm); nothing is drawn there.
constexpr int kNoPosition = std::numeric_limits<int>::min();

// Rounds half to even. NaN and infinities give kNoPosition; finite values far outside
// every raster are pinned at +-(1 << 24), where they still compare as far off the raster.
int RasterRound(double value);

// 100 x log10 of a positive time or current, rounded: its position in hundredths of a
// decade. NaN when the value has no finite logarithm (zero, negative, NaN, infinite).
double HundredthsOfDecade(float value);

// The smaller of two positions; NaN when either is NaN.
double LowerOf(double a, double b);

// The grid value nearest a time or current: a whole multiple of the power of ten just
// below it (1000, 900, ..., 100, 90, ..., 0.01), held in single precision.
float NearestRoundValue(double value);

// The text of a power of ten as the printouts label it (".01", ".1", "1", ... "10000"), or
// empty for any other value.
std::string PowerOfTenText(float value);

// Byte-per-column raster: ORs `bit` into bytes `from` to `to` of `band`, those that lie in
// 0 to count - 1. Nothing when either end is kNoPosition.
void SetColumns(std::uint8_t* band, int count, int from, int to, std::uint8_t bit);
inline void SetAround(std::uint8_t* band, int count, int centre, int halfWidth, std::uint8_t bit) {
  if (centre == kNoPosition) return;
  SetColumns(band, count, centre - halfWidth, centre + halfWidth, bit);
}

// Bit-packed row, leftmost dot in bit 7 of byte 0: sets dots `from` to `to` that lie in
// 0 to 8 x bytes - 1. Nothing when either end is kNoPosition.
void SetRowDots(std::uint8_t* row, int bytes, int from, int to);

}  // namespace ovcurve
