#include "session/number_text_memo.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>

#include "exact/number_text.h"

namespace ovcurve {
namespace {

// One memo asked in turn; each answer must be what the formatter itself gives for that call,
// however close the call before it was: the same value under another picture or the other
// form, zero after negative zero, and NaNs of other payloads (a settings file can hold any
// bit pattern).
TEST(NumberTextMemo, EachAnswerIsTheFormattersForThatCallWhateverCameBefore) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double otherNan = std::bit_cast<double>(std::bit_cast<std::uint64_t>(nan) | 1);
  const double negativeNan = -nan;
  const struct {
    bool trimmed;
    const char* picture;
    double value;
  } calls[] = {
      {false, "###", 800.0},
      {false, "###", 800.0},
      {false, "####", 800.0},
      {false, "#.##", 800.0},
      {true, "", 800.0},
      {false, "###", 800.0},
      {false, "###", 0.0},
      {false, "###", -0.0},
      {false, "###", -0.4},
      {true, "", -0.0},
      {true, "", 0.0},
      {false, "##", 1e10},
      {false, "##", 1e10 + 1},
      {false, "###", nan},
      {false, "###", negativeNan},
      {false, "###", otherNan},
      {true, "", 0.01},
      {true, "", 0.010000000000000002},
      {false, "###", 115.0000076},
      {false, "###", 115.0},
  };
  NumberTextMemo memo;
  for (const auto& c : calls) {
    SCOPED_TRACE(testing::Message() << (c.trimmed ? "trimmed " : c.picture) << " " << c.value);
    if (c.trimmed)
      EXPECT_EQ(memo.Trimmed(c.value), NumberTextTrimmed(c.value));
    else
      EXPECT_EQ(memo.Using(c.picture, c.value), FormatUsing(c.picture, c.value));
  }
}

}  // namespace
}  // namespace ovcurve
