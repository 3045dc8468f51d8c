#pragma once
// Numbers as data files carry them: the shortest decimal text that reads back to the same
// value, so a table parsed again gives exactly the numbers computed.
#include <optional>
#include <string>

namespace ovcurve {

std::string ShortestText(float value);
std::string ShortestText(double value);
// The text, or `none` when there is no value.
std::string ShortestTextOr(const std::optional<float>& value, const std::string& none);

// A number as a person reads it off a table: four significant figures, no exponent, no
// trailing zeros (71.111115 gives "71.11", 0.84419996 "0.8442", 12345 "12350"). Data meant
// for programs keeps ShortestText.
std::string ReadingText(double value);
std::string ReadingTextOr(const std::optional<double>& value, const std::string& none);

// A power of ten as the screen and the printouts label their decades: no 0 before the
// decimal point (".01", ".1", "1", "10", ...).
std::string DecadeText(double value);

}  // namespace ovcurve
