#include "exact/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace ovcurve {
namespace {

struct UsingCase {
  const char* picture;
  double value;
  const char* expected;
};

TEST(FormatUsing, PicturesRoundAndAlign) {
  const UsingCase cases[] = {
      {"####", 800, " 800"},
      {"####", 1200, "1200"},
      {"###", 0, "  0"},
      {"##", 1, " 1"},
      {"###", 85, " 85"},
      {"####", 850.0000238, " 850"},
      {"##", 2.5, " 2"},
      {"##", 3.5, " 4"},
      {"#.##", 1.25, "1.25"},
      {"#.##", 0.75, "0.75"},
      {"#.##", 1.755, "1.75"},  // 1.755 is below the half in binary
      {"##", -5, "-5"},
      {"###", -0.4, "  0"},
      // Overflow: printed in full with "%" in front.
      {"####", 12500, "%12500"},
      {"##", 100, "%100"},
      {"#.##", 12.5, "%12.50"},
      {"##", -10, "%-10"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FormatUsing(c.picture, c.value), c.expected) << c.picture << " " << c.value;
}

TEST(FormatUsing, NonFiniteValuesOverflowReadably) {
  EXPECT_EQ(FormatUsing("####", std::numeric_limits<double>::infinity()), "%Inf");
  EXPECT_EQ(FormatUsing("###", std::nan("")), "%NaN");
}

TEST(NumberText, ShortestDecimalText) {
  const struct {
    double value;
    const char* expected;
  } cases[] = {
      {0.1f, " .1"},
      {800, " 800"},
      {85.5, " 85.5"},
      {-2.5, "-2.5"},
      {0, " 0"},
      {8.0f, " 8"},
      {0.85f, " .85"},
      {12.5f, " 12.5"},
      {0.01f, " .01"},
      {100, " 100"},
      {1234567, " 1234567"},
      {12345678, " 1.234568E+07"},
      {1e-10, " 1E-10"},
      {6.0f * 6.0f * 15, " 540"},
  };
  for (const auto& c : cases) EXPECT_EQ(NumberText(c.value), c.expected) << c.value;
  EXPECT_EQ(NumberTextTrimmed(0.1f), ".1");
  EXPECT_EQ(NumberTextTrimmed(-2.5), "-2.5");
}

TEST(ParseNumberText, LongestDecimalPrefix) {
  const struct {
    const char* text;
    double expected;
  } cases[] = {
      {" 8                  ", 8},
      {"                    ", 0},
      {" .85", 0.85},
      {"-2.5xyz", -2.5},
      {"12.5E1", 125},
      {"1e", 1},
      {"abc", 0},
      {"  +.5", 0.5},
      {".", 0},
      {"7D2", 700},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(ParseNumberText(c.text), c.expected) << c.text;
  EXPECT_TRUE(std::isinf(ParseNumberText("1e999")));
}

}  // namespace
}  // namespace ovcurve
