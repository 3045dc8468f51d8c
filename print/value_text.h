#pragma once
// The fixed-width value texts of the printed settings page. Values outside the ranges that
// entry allows (a settings file may hold anything) are printed whole, widening the text,
// never cut down to a misleading figure.
#include <cstdint>
#include <string>
#include <string_view>

namespace ovcurve {

// A multiple of FLA as the whole percent with a point before its last two digits, padded
// with leading zeros to `digits` digits: 4 gives "08.00" for 8.0, 3 gives "0.85" for 0.85.
// A value that is not a whole percent is rounded to the nearest one.
std::string MultipleText(float setting, int digits);

// A whole number right-aligned in `width` columns (wider when it needs more).
std::string WholeText(std::int32_t value, int width);

// Hundredths of an ampere as amperes: "   1.00A", "  25.50A", "1000.00A".
std::string AmpsText(std::int32_t hundredths);

// Amperes with two decimals, the whole part right-aligned in four columns: "  25.50".
std::string AmpsDigits(std::int32_t hundredths);

// The line frequency text with anything unprintable shown as "?", so that no byte of a
// setting can act as a printer command.
std::string PrintableText(std::string_view text);

}  // namespace ovcurve
