#pragma once
// One number field of a settings file: the value's decimal text at the start of 20 bytes,
// padded with blanks.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ovcurve {

constexpr int kFieldBytes = 20;

// " 8", " .85", " 12.5", "-3": the single rounded to 7 significant digits.
std::string EncodeFloatField(float value);
// " 240", "-5".
std::string EncodeIntegerField(std::int16_t value);

// The field's number rounded to a single; nothing when the field holds a value no single
// can: not finite, or beyond the single range. A field with no number reads as 0.
std::optional<float> DecodeFloatField(std::string_view field);
// The field's number rounded to the nearest integer, ties to even; nothing when that is
// not finite or lies outside -32768 to 32767.
std::optional<std::int16_t> DecodeIntegerField(std::string_view field);

}  // namespace ovcurve
