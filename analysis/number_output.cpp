#include "analysis/number_output.h"

#include <charconv>

namespace ovcurve {

namespace {

// The longest shortest-round-trip text of a double ("-2.2250738585072014e-308") fits.
constexpr std::size_t kNumberChars = 32;

template <typename T>
std::string Shortest(T value) {
  char buffer[kNumberChars];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

}  // namespace

std::string ShortestText(float value) { return Shortest(value); }
std::string ShortestText(double value) { return Shortest(value); }

std::string ShortestTextOr(const std::optional<float>& value, const std::string& none) {
  return value ? ShortestText(*value) : none;
}

std::string DecadeText(double value) {
  std::string text = ShortestText(value);
  if (text.starts_with("0.")) text.erase(0, 1);
  return text;
}

}  // namespace ovcurve
