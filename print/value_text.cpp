#include "print/value_text.h"

#include <cmath>
#include <cstdio>

#include "exact/number_text.h"

namespace ovcurve {

std::string MultipleText(float setting, int digits) {
  // The product is taken to four decimals first, which turns every percent that entry can
  // produce back into exactly the whole number typed.
  const double percent = RoundHalfEven(static_cast<double>(setting) * 100.0 * 1e4) / 1e4;
  if (!std::isfinite(percent) || std::fabs(percent) >= 1e9) {
    // Too large for whole-percent digits: the multiple in plain number text.
    return NumberTextTrimmed(setting);
  }
  const double whole = RoundHalfEven(percent);
  const long long magnitude = static_cast<long long>(std::fabs(whole));
  std::string text = std::to_string(magnitude);
  if (static_cast<int>(text.size()) < digits)
    text.insert(0, static_cast<std::size_t>(digits) - text.size(), '0');
  text.insert(text.size() - 2, ".");
  return whole < 0 ? "-" + text : text;
}

std::string WholeText(std::int32_t value, int width) {
  std::string text = std::to_string(value);
  if (static_cast<int>(text.size()) < width)
    text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');
  return text;
}

std::string AmpsDigits(std::int32_t hundredths) {
  const long long c = hundredths;
  const long long magnitude = c < 0 ? -c : c;
  char fraction[4];
  std::snprintf(fraction, sizeof fraction, "%02lld", magnitude % 100);
  std::string whole = std::to_string(magnitude / 100);
  if (c < 0) whole.insert(0, "-");
  if (whole.size() < 4) whole.insert(0, 4 - whole.size(), ' ');
  return whole + "." + fraction;
}

std::string AmpsText(std::int32_t hundredths) { return AmpsDigits(hundredths) + "A"; }

std::string PrintableText(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 32 || byte == 127) c = '?';
  }
  return out;
}

}  // namespace ovcurve
