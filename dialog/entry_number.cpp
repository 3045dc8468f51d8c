#include "dialog/entry_number.h"

#include <cmath>
#include <limits>

namespace ovcurve {

namespace {

constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();

// q = numerator / divisor rounded to the nearest integer, ties to even, in integers only.
std::int64_t DivideRoundHalfEven(std::int64_t numerator, std::int64_t divisor) {
  std::int64_t q = numerator / divisor;
  const std::int64_t r = numerator % divisor;
  const std::int64_t absR = r < 0 ? -r : r;  // |r| < divisor, so negating is safe
  const std::int64_t half = divisor / 2;
  if (absR > half || (absR == half && divisor % 2 == 0 && q % 2 != 0)) q += r < 0 ? -1 : 1;
  return q;
}

}  // namespace

EntryNumber EntryNumber::FromWhole(std::int64_t whole) {
  if (whole > kMax / kScale) return FromCount(kMax);
  if (whole < kMin / kScale) return FromCount(kMin);
  return FromCount(whole * kScale);
}

EntryNumber EntryNumber::FromFloat(float value) {
  // A float times 10000 is exact in double: 24 + 14 bits of mantissa.
  const double scaled = static_cast<double>(value) * static_cast<double>(kScale);
  if (std::isnan(scaled)) return FromCount(0);
  if (!(scaled < 0x1p63)) return FromCount(kMax);
  if (!(scaled >= -0x1p63)) return FromCount(kMin);
  const double rounded = std::nearbyint(scaled);
  if (!(rounded < 0x1p63)) return FromCount(kMax);
  return FromCount(static_cast<std::int64_t>(rounded));
}

EntryNumber EntryNumber::TypeDigit(int digit, int width) const {
  // N x 10 + digit in thousandths is count + 1000 x digit; the digit joins the whole part
  // before the rounding, as a tie goes to the even neighbour of the sum. Split first so that
  // a saturated count cannot overflow.
  constexpr std::int64_t kThousand = kScale / 10;
  const std::int64_t remainder = count_ % kThousand;
  std::int64_t whole = count_ / kThousand + digit;
  const bool odd = whole % 2 != 0;
  if (remainder > kThousand / 2 || (remainder == kThousand / 2 && odd)) ++whole;
  if (remainder < -kThousand / 2 || (remainder == -kThousand / 2 && odd)) --whole;
  std::int64_t modulus = 1;
  for (int i = 0; i < width; ++i) modulus *= 10;
  return FromWhole(whole % modulus);  // the remainder takes the sign of N, as MOD does
}

std::int64_t EntryNumber::RoundedWhole() const { return DivideRoundHalfEven(count_, kScale); }

bool EntryNumber::InRange(std::int64_t lowest, std::int64_t highest) const {
  return count_ >= FromWhole(lowest).count_ && count_ <= FromWhole(highest).count_;
}

std::string EntryNumber::Text() const {
  const bool negative = count_ < 0;
  const std::uint64_t magnitude =
      negative ? static_cast<std::uint64_t>(-(count_ + 1)) + 1 : static_cast<std::uint64_t>(count_);
  const std::uint64_t whole = magnitude / kScale;
  std::uint64_t fraction = magnitude % kScale;
  std::string text = negative ? "-" : " ";
  if (whole != 0 || fraction == 0) text += std::to_string(whole);
  if (fraction != 0) {
    std::string digits = std::to_string(fraction);
    digits.insert(0, 4 - digits.size(), '0');
    while (digits.back() == '0') digits.pop_back();
    text += "." + digits;
  }
  return text;
}

std::string EntryNumber::FieldText(int width) const {
  const std::string padded = std::string(static_cast<std::size_t>(width), ' ') + Text();
  return padded.substr(padded.size() - static_cast<std::size_t>(width));
}

float EntryNumber::PercentToMultiple() const {
  const std::int64_t whole = count_ / kScale;
  if (IsWhole() && whole >= -(1 << 24) && whole <= (1 << 24))
    return static_cast<float>(whole) / 100.0f;  // exact operand, one correctly rounded divide
  return static_cast<float>(static_cast<double>(count_) / (kScale * 100.0));
}

}  // namespace ovcurve
