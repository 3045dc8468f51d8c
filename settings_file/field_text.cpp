#include "settings_file/field_text.h"

#include <cmath>
#include <limits>

#include "exact/number_text.h"

namespace ovcurve {

namespace {

std::string Padded(std::string text) {
  // The longest text a single or a 16-bit integer can give is 13 characters.
  text.resize(kFieldBytes, ' ');
  return text;
}

}  // namespace

std::string EncodeFloatField(float value) {
  return Padded(NumberText(static_cast<double>(value), 7));
}

std::string EncodeIntegerField(std::int16_t value) { return Padded(NumberText(value, 7)); }

std::optional<float> DecodeFloatField(std::string_view field) {
  const double v = ParseNumberText(field);
  if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max()) return std::nullopt;
  return static_cast<float>(v);
}

std::optional<std::int16_t> DecodeIntegerField(std::string_view field) {
  const double v = ParseNumberText(field);
  if (!std::isfinite(v)) return std::nullopt;
  const double whole = RoundHalfEven(v);
  if (whole < std::numeric_limits<std::int16_t>::min() ||
      whole > std::numeric_limits<std::int16_t>::max())
    return std::nullopt;
  return static_cast<std::int16_t>(whole);
}

}  // namespace ovcurve
