#pragma once
// The two number fields of the print dialog, as the settings table describes them
// (model/settings_table.h). Digits shift in from the right and the oldest digit drops out on
// the left; there is no way to delete one.
#include <cstdint>
#include <optional>
#include <string>

#include "model/settings_table.h"
#include "session/program.h"

namespace ovcurve {

// The entry after typing one more digit: the last `digits` digits typed.
std::int32_t ShiftInDigit(const PrintField& field, std::int32_t entry, int digit);

// The entry as the field shows it: all digits with leading zeros, a point before the last
// two ("1.25", "0025.50").
std::string DigitFieldText(const PrintField& field, std::int32_t entry);

// Runs the field from the value it opens with until Enter accepts a value in range; nothing
// after Esc or F10. Digits are shown in the current colour, the accepted value in white.
std::optional<std::int32_t> EditDigitField(Program& p, const PrintField& field);

}  // namespace ovcurve
