// The print dialog's two figures as the command lines give them: the one parser that print,
// compare, trip and points share, held to the range the dialog's fields accept.
#include "model/print_field_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "model/settings_table.h"

namespace ovcurve {
namespace {

TEST(PrintFieldText, TakesWhatTheFieldHoldsAndRefusesTheRestInWords) {
  const struct {
    const PrintField& field;
    const char* text;
    std::int32_t hundredths;  // 0: refused
    const char* reason;
  } cases[] = {
      {kScaleField, "1.25", 125, ""},
      {kScaleField, ".75", 75, ""},
      {kScaleField, "1.5", 150, ""},
      {kScaleField, "1.", 100, ""},
      {kScaleField, "001.75", 175, ""},
      {kScaleField, "0.74", 0, "takes 0.75 to 1.75 inches per decade"},
      {kScaleField, "1.76", 0, "takes 0.75 to 1.75 inches per decade"},
      {kScaleField, "1.255", 0, "takes at most two decimals (0.75 to 1.75 inches per decade)"},
      {kScaleField, "1.250", 0, "takes at most two decimals (0.75 to 1.75 inches per decade)"},
      {kFullLoadAmpsField, "25.5", 2550, ""},
      {kFullLoadAmpsField, "1", 100, ""},
      {kFullLoadAmpsField, "1000.00", 100000, ""},
      {kFullLoadAmpsField, "1000.01", 0, "takes 1.00 to 1000.00 amperes"},
      {kFullLoadAmpsField, "0.99", 0, "takes 1.00 to 1000.00 amperes"},
      {kFullLoadAmpsField, "25.505", 0, "takes at most two decimals (1.00 to 1000.00 amperes)"},
      // Only digits and one point: no sign, exponent, blank, hex or empty figure.
      {kFullLoadAmpsField, "+25", 0, "takes 1.00 to 1000.00 amperes"},
      {kFullLoadAmpsField, "1e2", 0, "takes 1.00 to 1000.00 amperes"},
      {kFullLoadAmpsField, " 25", 0, "takes 1.00 to 1000.00 amperes"},
      {kFullLoadAmpsField, "25 ", 0, "takes 1.00 to 1000.00 amperes"},
      {kFullLoadAmpsField, "0x19", 0, "takes 1.00 to 1000.00 amperes"},
      {kFullLoadAmpsField, "", 0, "takes 1.00 to 1000.00 amperes"},
      {kFullLoadAmpsField, ".", 0, "takes 1.00 to 1000.00 amperes"},
      {kFullLoadAmpsField, "1.2.3", 0, "takes 1.00 to 1000.00 amperes"},
      // Far more digits than a count holds is out of range, not a wrapped number.
      {kFullLoadAmpsField, "4294967396", 0, "takes 1.00 to 1000.00 amperes"},
      {kFullLoadAmpsField, "99999999999999999999", 0, "takes 1.00 to 1000.00 amperes"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("'") + c.text + "'");
    const auto parsed = ParsePrintField(c.field, c.text);
    if (c.hundredths != 0) {
      ASSERT_TRUE(parsed) << parsed.Reason();
      EXPECT_EQ(*parsed, c.hundredths);
    } else {
      ASSERT_FALSE(parsed) << *parsed;
      EXPECT_EQ(parsed.Reason(), c.reason);
    }
  }
}

// Enter in the dialog and the command line agree on every figure the field can show.
TEST(PrintFieldText, AcceptsExactlyWhatTheDialogAccepts) {
  for (const PrintField* field : {&kScaleField, &kFullLoadAmpsField}) {
    std::int32_t shown = 1;
    for (int i = 0; i < field->digits; ++i) shown *= 10;
    int accepted = 0;
    for (std::int32_t entry = 0; entry < shown; ++entry) {
      const auto parsed = ParsePrintField(*field, HundredthsText(entry));
      ASSERT_EQ(parsed.HasValue(), InRange(*field, entry)) << HundredthsText(entry);
      if (parsed) {
        ASSERT_EQ(*parsed, entry);
        ++accepted;
      }
    }
    EXPECT_EQ(accepted, field->highest - field->lowest + 1);
    EXPECT_TRUE(InRange(*field, field->startUp));
    EXPECT_TRUE(InRange(*field, field->reset));
  }
}

}  // namespace
}  // namespace ovcurve
