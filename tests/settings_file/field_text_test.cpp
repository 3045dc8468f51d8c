#include "settings_file/field_text.h"

#include <gtest/gtest.h>

#include <limits>

namespace ovcurve {
namespace {

std::string Field(const std::string& text) { return text + std::string(20 - text.size(), ' '); }

TEST(EncodeField, TextAtTheStartPaddedTo20Bytes) {
  EXPECT_EQ(EncodeFloatField(8.0f), Field(" 8"));
  EXPECT_EQ(EncodeFloatField(0.85f), Field(" .85"));
  EXPECT_EQ(EncodeFloatField(12.5f), Field(" 12.5"));
  EXPECT_EQ(EncodeFloatField(0.0f), Field(" 0"));
  EXPECT_EQ(EncodeFloatField(6.01f), Field(" 6.01"));
  EXPECT_EQ(EncodeFloatField(-0.5f), Field("-.5"));
  EXPECT_EQ(EncodeIntegerField(240), Field(" 240"));
  EXPECT_EQ(EncodeIntegerField(0), Field(" 0"));
  EXPECT_EQ(EncodeIntegerField(-32768), Field("-32768"));
}

TEST(EncodeField, ExtremeSinglesStillFitTheField) {
  for (float v : {std::numeric_limits<float>::max(), -std::numeric_limits<float>::max(),
                  std::numeric_limits<float>::denorm_min(), -1.2345678e-30f, 12345678.0f}) {
    const std::string f = EncodeFloatField(v);
    EXPECT_EQ(f.size(), 20u);
    EXPECT_EQ(DecodeFloatField(f).has_value(), true) << f;
  }
}

TEST(DecodeField, ReadsTheLeadingNumber) {
  EXPECT_EQ(DecodeFloatField(Field(" 8")), 8.0f);
  EXPECT_EQ(DecodeFloatField(Field("")), 0.0f);     // blanks only
  EXPECT_EQ(DecodeFloatField(Field("abc")), 0.0f);  // no number
  EXPECT_EQ(DecodeFloatField(Field(" 1.5xyz")), 1.5f);
  EXPECT_EQ(DecodeFloatField(Field("   -2.5E1")), -25.0f);
  EXPECT_EQ(DecodeFloatField(Field(" .85")), 0.85f);
  EXPECT_EQ(DecodeIntegerField(Field(" 2.5")), 2);  // ties to even
  EXPECT_EQ(DecodeIntegerField(Field(" 3.5")), 4);
  EXPECT_EQ(DecodeIntegerField(Field(" 32767.4")), 32767);
  EXPECT_EQ(DecodeIntegerField(Field("-32768")), -32768);
  EXPECT_EQ(DecodeIntegerField(Field("")), 0);
}

TEST(DecodeField, RefusesWhatTheSettingCannotHold) {
  for (const char* t : {" 1E+999", "-1E+999", " 1E+39", " 3.5E+38"})
    EXPECT_FALSE(DecodeFloatField(Field(t))) << t;
  for (const char* t : {" 32768", "-32769", " 32767.5", " 1E+5", " 1E+999"})
    EXPECT_FALSE(DecodeIntegerField(Field(t))) << t;
  // The largest single and tiny values that round to zero are fine.
  EXPECT_TRUE(DecodeFloatField(Field(" 3.402823E+38")));
  EXPECT_EQ(DecodeFloatField(Field(" 1E-60")), 0.0f);
}

TEST(FieldText, EveryValueTheDialogsCanEnterSurvivesWritingAndReading) {
  for (int percent = 0; percent <= 1600; ++percent) {
    const float v = static_cast<float>(percent) / 100.0f;
    EXPECT_EQ(DecodeFloatField(EncodeFloatField(v)), v) << percent;
  }
  for (int whole = 0; whole <= 240; ++whole) {
    const auto v = static_cast<std::int16_t>(whole);
    EXPECT_EQ(DecodeIntegerField(EncodeIntegerField(v)), v);
  }
}

}  // namespace
}  // namespace ovcurve
