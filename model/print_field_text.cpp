#include "model/print_field_text.h"

#include <string>

namespace ovcurve {

ErrorOr<std::int32_t> ParsePrintField(const PrintField& field, std::string_view text) {
  const std::string range = RangeText(field) + " " + field.unit;
  const auto refused = [&] { return Failure("takes " + range); };
  // Far more whole digits than any field holds would overflow the count.
  constexpr int kMostWholeDigits = 9;
  std::int64_t whole = 0;
  std::size_t i = 0;
  int wholeDigits = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    if (++wholeDigits > kMostWholeDigits) return refused();
    whole = whole * 10 + (text[i] - '0');
  }
  std::int64_t fraction = 0;
  int fractionDigits = 0;
  if (i < text.size() && text[i] == '.') {
    for (++i; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
      fraction = fraction * 10 + (text[i] - '0');
      if (++fractionDigits > 2) return Failure("takes at most two decimals (" + range + ")");
    }
  }
  if (i != text.size() || wholeDigits + fractionDigits == 0) return refused();
  if (fractionDigits == 1) fraction *= 10;
  const std::int64_t hundredths = whole * 100 + fraction;
  if (hundredths < field.lowest || hundredths > field.highest) return refused();
  return static_cast<std::int32_t>(hundredths);
}

}  // namespace ovcurve
