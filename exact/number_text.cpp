#include "exact/number_text.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace ovcurve {

double RoundHalfEven(double value) {
  // nearbyint follows the default rounding mode, which is ties-to-even.
  return std::nearbyint(value);
}

std::string FormatUsing(std::string_view picture, double value) {
  int before = 0, after = 0;
  bool point = false;
  for (char c : picture) {
    if (c == '.')
      point = true;
    else if (c == '#')
      (point ? after : before)++;
  }
  if (!std::isfinite(value)) {
    std::string s = std::isnan(value) ? "NaN" : (value < 0 ? "-Inf" : "Inf");
    return "%" + s;
  }
  char buf[400];
  std::snprintf(buf, sizeof buf, "%.*f", after, value);  // exact decimal rounding, ties even
  std::string text = buf;
  if (text == "-0" || text.rfind("-0.", 0) == 0) {
    // A value that rounds to zero prints without its sign.
    bool allZero = true;
    for (char c : text)
      if (c >= '1' && c <= '9') allZero = false;
    if (allZero) text.erase(0, 1);
  }
  const std::size_t dot = text.find('.');
  std::string integerPart = text.substr(0, dot);
  const std::string fraction = dot == std::string::npos ? "" : text.substr(dot);
  const bool negative = !integerPart.empty() && integerPart[0] == '-';
  if (negative && integerPart == "-0" && static_cast<int>(integerPart.size()) > before)
    integerPart = "-";  // "-.50": the sign takes the one digit position
  const int width = before + (point ? 1 + after : 0);
  std::string body = integerPart + fraction;
  if (static_cast<int>(integerPart.size()) > before) return "%" + body;
  if (static_cast<int>(body.size()) < width) body.insert(0, width - body.size(), ' ');
  return body;
}

namespace {

// Digits of |value| rounded to `digits` significant digits, and the decimal exponent of the
// first digit (value = 0.d1d2d3... x 10^(exponent+1)).
void SignificantDigits(double value, int digits, std::string& mantissa, int& exponent) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*e", digits - 1, std::fabs(value));
  std::string s = buf;
  const std::size_t e = s.find('e');
  exponent = std::atoi(s.c_str() + e + 1);
  mantissa.clear();
  for (std::size_t i = 0; i < e; ++i)
    if (std::isdigit(static_cast<unsigned char>(s[i]))) mantissa += s[i];
  while (mantissa.size() > 1 && mantissa.back() == '0') mantissa.pop_back();
}

}  // namespace

std::string NumberTextTrimmed(double value, int significantDigits) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-Inf" : "Inf";
  if (value == 0) return "0";
  std::string digits;
  int exponent = 0;
  SignificantDigits(value, significantDigits, digits, exponent);
  std::string out = value < 0 ? "-" : "";
  const int n = static_cast<int>(digits.size());
  // Plain form while every digit shown is a held digit: no more than `significantDigits`
  // places before the point, and no more than that many after it counting leading zeros.
  if (exponent >= 0 && exponent < significantDigits) {
    if (n <= exponent + 1) {
      out += digits + std::string(exponent + 1 - n, '0');
    } else {
      out += digits.substr(0, exponent + 1) + "." + digits.substr(exponent + 1);
    }
    return out;
  }
  if (exponent < 0 && n - exponent - 1 <= significantDigits) {
    out += "." + std::string(-exponent - 1, '0') + digits;
    return out;
  }
  out += digits.substr(0, 1);
  if (n > 1) out += "." + digits.substr(1);
  char e[16];
  std::snprintf(e, sizeof e, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
  return out + e;
}

std::string NumberText(double value, int significantDigits) {
  std::string t = NumberTextTrimmed(value, significantDigits);
  if (t[0] != '-') t.insert(0, 1, ' ');
  return t;
}

double ParseNumberText(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  std::string number;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) number += text[i++];
  bool anyDigit = false;
  while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
    number += text[i++];
    anyDigit = true;
  }
  if (i < text.size() && text[i] == '.') {
    number += text[i++];
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
      number += text[i++];
      anyDigit = true;
    }
  }
  if (!anyDigit) return 0.0;
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
    std::string exponent = "e";
    std::size_t j = i + 1;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) exponent += text[j++];
    bool expDigit = false;
    while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j]))) {
      exponent += text[j++];
      expDigit = true;
    }
    if (expDigit) number += exponent;
  }
  return std::strtod(number.c_str(), nullptr);
}

}  // namespace ovcurve
