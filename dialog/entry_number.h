#pragma once
// The number an entry field works on: a decimal with four places after the point, held as a
// count of ten-thousandths so that typing digits never picks up binary rounding.
#include <cstdint>
#include <string>

namespace ovcurve {

class EntryNumber {
 public:
  static constexpr std::int64_t kScale = 10000;

  constexpr EntryNumber() = default;
  static constexpr EntryNumber FromCount(std::int64_t tenThousandths) {
    EntryNumber n;
    n.count_ = tenThousandths;
    return n;
  }
  static EntryNumber FromWhole(std::int64_t whole);
  // The nearest ten-thousandth, ties to even. A value beyond what the count can hold (only
  // a settings file can supply one) saturates; NaN reads as 0.
  static EntryNumber FromFloat(float value);

  std::int64_t Count() const { return count_; }

  // One digit typed into a field of `width` columns: N := nearest whole of N x 10 + digit,
  // then the remainder of its division by 10^width, so the field keeps the last digits.
  EntryNumber TypeDigit(int digit, int width) const;

  // The nearest whole number, ties to even.
  std::int64_t RoundedWhole() const;
  bool IsWhole() const { return count_ % kScale == 0; }
  bool InRange(std::int64_t lowest, std::int64_t highest) const;

  // Shortest decimal text with one leading blank ("-" when negative), no 0 before the
  // point: " 800", " 85.5", " .5", " 0".
  std::string Text() const;

  // The field as shown: the text right-aligned in `width` columns, only its last `width`
  // characters kept.
  std::string FieldText(int width) const;

  // N / 100 as a single: the multiple of FLA a percent entry stores.
  float PercentToMultiple() const;

  bool operator==(const EntryNumber&) const = default;

 private:
  std::int64_t count_ = 0;
};

}  // namespace ovcurve
