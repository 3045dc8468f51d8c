#include "analysis/shortest_search.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace ovcurve {
namespace {

// More significant digits than these never matter: 9 read any float back, 17 any double.
template <typename T>
constexpr int kMostDigits = sizeof(T) == sizeof(float) ? 9 : 17;
// "%.*e" of a double at 17 digits, its sign and exponent included, fits with room to spare.
constexpr int kScientificChars = 40;
// The whole digits of the largest double, 1.8e308, and the end of the text.
constexpr int kWholeChars = 320;

template <typename T>
T ReadBack(const char* text) {
  if constexpr (sizeof(T) == sizeof(float)) {
    return std::strtof(text, nullptr);
  } else {
    return std::strtod(text, nullptr);
  }
}

// The digits of a decimal and the power of ten of its first digit: 1.25e-3 is "125", -3.
struct Decimal {
  std::string digits;
  int exponent = 0;
};

// `trimmed`: without the zeros that end the digits.
Decimal Split(const char* scientific, bool trimmed = true) {
  Decimal d;
  const char* p = scientific;
  for (; *p && *p != 'e'; ++p)
    if (*p >= '0' && *p <= '9') d.digits += *p;
  if (*p == 'e') d.exponent = std::atoi(p + 1);
  while (trimmed && d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
  return d;
}

std::string Scientific(const Decimal& d) {
  std::string out = d.digits.substr(0, 1);
  if (d.digits.size() > 1) out += "." + d.digits.substr(1);
  char exponent[16];
  std::snprintf(exponent, sizeof exponent, "e%c%02d", d.exponent < 0 ? '-' : '+',
                std::abs(d.exponent));
  return out + exponent;
}

// The fixed form: a whole number in all its digits, as to_chars writes it (an integer's
// exact digits are as long as the shortest ones padded with zeros), a fraction in the
// shortest.
std::string Fixed(const Decimal& d, double magnitude) {
  const int n = static_cast<int>(d.digits.size());
  if (d.exponent < 0)
    return "0." + std::string(static_cast<std::size_t>(-d.exponent - 1), '0') + d.digits;
  if (d.exponent >= n - 1) {
    // At most 309 digits, the largest double's.
    char whole[kWholeChars];
    std::snprintf(whole, sizeof whole, "%.0f", magnitude);
    return whole;
  }
  const auto point = static_cast<std::size_t>(d.exponent + 1);
  return d.digits.substr(0, point) + "." + d.digits.substr(point);
}

// The decimal one unit away in the last of its `digits` digits, up or down, written
// "%.*e" style; empty where there is none of that many digits.
std::string Neighbour(const char* scientific, bool up) {
  Decimal d = Split(scientific, false);
  std::string& s = d.digits;
  int i = static_cast<int>(s.size()) - 1;
  if (up) {
    while (i >= 0 && s[static_cast<std::size_t>(i)] == '9') s[static_cast<std::size_t>(i--)] = '0';
    if (i < 0) {
      s.insert(s.begin(), '1');
      s.pop_back();
      ++d.exponent;
    } else {
      ++s[static_cast<std::size_t>(i)];
    }
  } else {
    while (i >= 0 && s[static_cast<std::size_t>(i)] == '0') s[static_cast<std::size_t>(i--)] = '9';
    if (i < 0) return "";
    --s[static_cast<std::size_t>(i)];
    if (s[0] == '0') return "";
  }
  return s.substr(0, 1) + "." + s.substr(1) + "e" + std::to_string(d.exponent);
}

template <typename T>
std::string Search(T value) {
  if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  const std::string sign = std::signbit(value) ? "-" : "";
  const T magnitude = std::fabs(value);
  if (magnitude == 0) return sign + "0";
  Decimal found;
  for (int digits = 1; digits <= kMostDigits<T>; ++digits) {
    char text[kScientificChars];
    std::snprintf(text, sizeof text, "%.*e", digits - 1, static_cast<double>(magnitude));
    if (ReadBack<T>(text) == magnitude) {
      found = Split(text);
      break;
    }
    // The nearest decimal of these digits may fall outside what reads back while its
    // neighbour, on the side where the gap between values is wider, still falls inside.
    const std::string up = Neighbour(text, true), down = Neighbour(text, false);
    if (!down.empty() && ReadBack<T>(down.c_str()) == magnitude) {
      found = Split(down.c_str());
      break;
    }
    if (ReadBack<T>(up.c_str()) == magnitude) {
      found = Split(up.c_str());
      break;
    }
  }
  const std::string fixed = Fixed(found, static_cast<double>(magnitude)),
                    scientific = Scientific(found);
  return sign + (fixed.size() <= scientific.size() ? fixed : scientific);
}

}  // namespace

std::string ShortestBySearch(float value) { return Search(value); }
std::string ShortestBySearch(double value) { return Search(value); }

}  // namespace ovcurve
