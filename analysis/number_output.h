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

// A power of ten as the screen and the printouts label their decades: no 0 before the
// decimal point (".01", ".1", "1", "10", ...).
std::string DecadeText(double value);

}  // namespace ovcurve
