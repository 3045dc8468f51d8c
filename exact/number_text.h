#pragma once
// The number formatting and parsing the program relies on, as the PC's BASIC-style runtime
// did it: formatted pictures, the shortest decimal text of a number, and decimal text back
// to a number.
#include <string>
#include <string_view>

namespace ovcurve {

// A picture of n "#" prints the nearest whole number right-aligned in n columns; "#.##"
// prints the number rounded to two decimals. A number needing more digit positions than the
// picture has is printed in full with "%" in front. Ties round to even.
std::string FormatUsing(std::string_view picture, double value);

// The shortest decimal text of a number held with the given significant digits (7 for
// single precision): a leading blank for zero or more, "-" for negative, no 0 before the
// decimal point, no trailing zeros, no point when nothing follows it; "E+nn" form only where
// the plain form would need more digits than are held. 0.1 -> " .1", 800 -> " 800".
std::string NumberText(double value, int significantDigits = 7);

// NumberText without its leading blank (a minus sign stays).
std::string NumberTextTrimmed(double value, int significantDigits = 7);

// Decimal text back to a number: leading blanks are skipped and the longest prefix that
// forms a decimal number (optional sign, digits with an optional point, optional exponent)
// is taken. No number at all reads as 0. Values beyond double range give +-infinity.
double ParseNumberText(std::string_view text);

// Rounds to the nearest integer, ties to even; the caller guarantees a finite value.
double RoundHalfEven(double value);

}  // namespace ovcurve
