#pragma once
// The two number fields of the print dialog. Digits shift in from the right and the oldest
// digit drops out on the left; there is no way to delete one.
#include <cstdint>
#include <optional>
#include <string>

#include "session/program.h"

namespace ovcurve {

struct DigitField {
  int row;
  int column;
  int digits;        // digits kept: 3 for the scale, 6 for the full load amps
  std::int32_t low;  // accepted range, in hundredths
  std::int32_t high;
  std::int32_t reset;  // shown again after a value out of range
  bool endLine;        // the accepted value is printed ending the line
};

// Scale in hundredths of an inch per decade, 0.75 to 1.75, reset to 1.33.
inline constexpr DigitField kScaleField{14, 27, 3, 75, 175, 133, false};
// Full load amps in hundredths of an ampere, 1.00 to 1000.00, reset to 1.00.
inline constexpr DigitField kFullLoadAmpsField{14, 24, 6, 100, 100000, 100, true};

// The entry after typing one more digit: the last `digits` digits typed.
std::int32_t ShiftInDigit(const DigitField& field, std::int32_t entry, int digit);

// The entry as the field shows it: all digits with leading zeros, a point before the last
// two ("1.25", "0025.50").
std::string DigitFieldText(const DigitField& field, std::int32_t entry);

// Runs the field from `start` until Enter accepts a value in range; nothing after Esc or
// F10. Digits are shown in the current colour, the accepted value in white.
std::optional<std::int32_t> EditDigitField(Program& p, const DigitField& field, std::int32_t start);

}  // namespace ovcurve
