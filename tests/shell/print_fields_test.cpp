#include "shell/print_fields.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ovcurve {
namespace {

std::vector<std::string> Typed(const PrintField& field, std::int32_t start,
                               const std::string& digits) {
  std::vector<std::string> shown;
  std::int32_t entry = start;
  for (char d : digits) {
    entry = ShiftInDigit(field, entry, d - '0');
    shown.push_back(DigitFieldText(field, entry));
  }
  return shown;
}

TEST(DigitFields, DigitsShiftInFromTheRight) {
  EXPECT_EQ(DigitFieldText(kScaleField, 125), "1.25");
  EXPECT_EQ(Typed(kScaleField, 125, "075"), (std::vector<std::string>{"2.50", "5.07", "0.75"}));
  EXPECT_EQ(DigitFieldText(kFullLoadAmpsField, 100), "0001.00");
  EXPECT_EQ(Typed(kFullLoadAmpsField, 100, "2550"),
            (std::vector<std::string>{"0010.02", "0100.25", "1002.55", "0025.50"}));
}

TEST(DigitFields, TypingAllDigitsGivesExactlyTheNumberTyped) {
  EXPECT_EQ(Typed(kScaleField, 999, "000").back(), "0.00");
  EXPECT_EQ(Typed(kScaleField, 133, "999").back(), "9.99");
  EXPECT_EQ(Typed(kFullLoadAmpsField, 999999, "000001").back(), "0000.01");
  EXPECT_EQ(Typed(kFullLoadAmpsField, 0, "999999").back(), "9999.99");
}

}  // namespace
}  // namespace ovcurve
