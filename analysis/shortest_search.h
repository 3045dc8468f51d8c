#pragma once
// The shortest decimal text that reads back to the same value, found with the C library's
// printf and strtod, in the form std::to_chars gives it (fixed or scientific, whichever is
// shorter, fixed on a tie): for a C++ library whose <charconv> has no floating point (the
// browser build's), so that the page's numbers are the command line's to the character.
#include <string>

namespace ovcurve {

std::string ShortestBySearch(float value);
std::string ShortestBySearch(double value);

}  // namespace ovcurve
