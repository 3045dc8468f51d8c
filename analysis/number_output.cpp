#include "analysis/number_output.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "analysis/shortest_search.h"

namespace ovcurve {

namespace {

template <typename T>
std::string Shortest(T value) {
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
  // The longest shortest-round-trip text of a double ("-2.2250738585072014e-308") fits.
  constexpr std::size_t kNumberChars = 32;
  char buffer[kNumberChars];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
#else
  // The browser build's C++ library writes no floating point with to_chars.
  return ShortestBySearch(value);
#endif
}

}  // namespace

std::string ShortestText(float value) { return Shortest(value); }
std::string ShortestText(double value) { return Shortest(value); }

std::string ShortestTextOr(const std::optional<float>& value, const std::string& none) {
  return value ? ShortestText(*value) : none;
}

std::string ReadingText(double value) {
  if (!std::isfinite(value)) return ShortestText(value);
  if (value == 0) return "0";
  constexpr int kFigures = 4;
  // Above 10^39 or below 10^-39 no float lies; the bound keeps the buffer small.
  int exponent = static_cast<int>(std::floor(std::log10(std::fabs(value))));
  exponent = std::clamp(exponent, -60, 60);
  int decimals = kFigures - 1 - exponent;
  if (decimals < 0) {
    const double unit = std::pow(10.0, -decimals);
    value = std::round(value / unit) * unit;  // halves away from zero, as read
    decimals = 0;
  }
  char text[128];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  std::string out = text;
  if (out.find('.') != std::string::npos) {
    while (out.back() == '0') out.pop_back();
    if (out.back() == '.') out.pop_back();
  }
  if (out == "-0") out = "0";
  return out;
}

std::string ReadingTextOr(const std::optional<double>& value, const std::string& none) {
  return value ? ReadingText(*value) : none;
}

std::string DecadeText(double value) {
  std::string text = ShortestText(value);
  if (text.starts_with("0.")) text.erase(0, 1);
  return text;
}

}  // namespace ovcurve
