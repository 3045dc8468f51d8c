#include "settings_file/settings_record.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

namespace ovcurve {
namespace {

std::string Field(const std::string& text) { return text + std::string(20 - text.size(), ' '); }

std::string FileOf(const std::vector<std::string>& fields, const std::string& frequency) {
  std::string bytes;
  for (const auto& f : fields) bytes += Field(f);
  return bytes + frequency;
}

ProtectionSettings Defaults() {
  ProtectionSettings s;
  SetDefaultSettings(s);
  return s;
}

const std::vector<std::string> kDefaultFields = {" 8",  " 1",   " 6", " 1",   " 15", " 12",
                                                 " 60", " 240", " 0", " 100", " 10"};

TEST(EncodeSettingsFile, StartUpSettingsFieldByField) {
  const std::string bytes = EncodeSettingsFile(Defaults());
  ASSERT_EQ(bytes.size(), 222u);
  for (std::size_t i = 0; i < kDefaultFields.size(); ++i)
    EXPECT_EQ(bytes.substr(i * 20, 20), Field(kDefaultFields[i])) << "field " << i + 1;
  EXPECT_EQ(bytes.substr(220), "60");
  EXPECT_EQ(bytes, FileOf(kDefaultFields, "60"));
}

TEST(EncodeSettingsFile, FieldsStandInTheMenuOrderWithTheFrequencyLast) {
  ProtectionSettings s = Defaults();
  s.ultimateTripCurrent = 0.85f;
  s.jamTripCurrent = 12.5f;
  s.lineFrequency = "50";
  s.underloadRunDelay = 3;
  const std::string bytes = EncodeSettingsFile(s);
  EXPECT_EQ(bytes.substr(60, 20), Field(" .85"));
  EXPECT_EQ(bytes.substr(100, 20), Field(" 12.5"));
  EXPECT_EQ(bytes.substr(200, 20), Field(" 3"));
  EXPECT_EQ(bytes.substr(220), "50");
  EXPECT_EQ(DecodeSettingsFile(bytes), s);
}

TEST(EncodeSettingsFile, AFrequencyTextOfAnotherLengthStillGivesTwoBytes) {
  ProtectionSettings s = Defaults();
  s.lineFrequency = "";
  EXPECT_EQ(EncodeSettingsFile(s).size(), 222u);
  s.lineFrequency = "600";
  EXPECT_EQ(EncodeSettingsFile(s).substr(220), "60");
}

TEST(DecodeSettingsFile, OddButHoldableContentsLoadAsTheyStand) {
  const auto s = DecodeSettingsFile(FileOf(
      {"", " 8", "junk", " 1E+30", "-5", " 99", "   -0", " 32767", " 1.5", " 2.5", ""}, "5X"));
  ASSERT_TRUE(s);
  EXPECT_EQ(s->instOvercurrent, 0.0f);
  EXPECT_EQ(s->iocStartDelay, 8);
  EXPECT_EQ(s->lockedRotorCurrent, 0.0f);
  EXPECT_EQ(s->ultimateTripCurrent, 1e30f);
  EXPECT_EQ(s->coldStallTime, -5);
  EXPECT_EQ(s->jamTripCurrent, 99.0f);
  EXPECT_EQ(s->jamStartDelay, 0);
  EXPECT_EQ(s->jamRunDelay, 32767);
  EXPECT_EQ(s->underloadTripCurrent, 1.5f);
  EXPECT_EQ(s->underloadStartDelay, 2);
  EXPECT_EQ(s->underloadRunDelay, 0);
  EXPECT_EQ(s->lineFrequency, "5X");
}

TEST(DecodeSettingsFile, BytesAfterThe222ndAreIgnored) {
  const auto s = DecodeSettingsFile(FileOf(kDefaultFields, "50") + "trailing bytes\r\n");
  ASSERT_TRUE(s);
  ProtectionSettings expected = Defaults();
  expected.lineFrequency = "50";
  EXPECT_EQ(*s, expected);
}

TEST(DecodeSettingsFile, RefusesAFileThatCannotLoadWhole) {
  const std::string good = FileOf(kDefaultFields, "60");
  EXPECT_FALSE(DecodeSettingsFile(""));
  EXPECT_FALSE(DecodeSettingsFile(good.substr(0, 221)));
  EXPECT_FALSE(DecodeSettingsFile(good.substr(0, 100)));
  // Values beyond what each number field's setting can hold; the frequency takes any text.
  const std::vector<const char*> beyondSingle = {" 1E+39", "-1E+400"};
  const std::vector<const char*> beyondInt16 = {" 32768", "-32769", " 1E+400"};
  for (const SettingRow& row : kSettingsTable) {
    const std::vector<const char*> bad =
        std::visit(ForEachKind{[&](const CurrentSetting&) { return beyondSingle; },
                               [&](const DelaySetting&) { return beyondInt16; },
                               [](const TextSetting&) { return std::vector<const char*>{}; }},
                   row.value);
    for (const char* text : bad) {
      std::string bytes = good;
      bytes.replace(static_cast<std::size_t>(row.filePosition - 1), 20, Field(text));
      EXPECT_FALSE(DecodeSettingsFile(bytes)) << "key " << row.key << ": " << text;
    }
  }
}

}  // namespace
}  // namespace ovcurve
