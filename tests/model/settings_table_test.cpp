#include "model/settings_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

#include "settings_file/settings_record.h"
#include "shell/command_loop.h"
#include "tests/support/rig.h"

namespace ovcurve {

// A row as its key in a failure message.
void PrintTo(const SettingRow& row, std::ostream* os) { *os << "setting " << row.key; }

namespace {

using testing::Rig;

ProtectionSettings Defaults() {
  ProtectionSettings s;
  SetDefaultSettings(s);
  return s;
}

// Whether the row's field differs between two records.
bool FieldDiffers(const SettingRow& row, const ProtectionSettings& a, const ProtectionSettings& b) {
  return std::visit([&](const auto& kind) { return a.*kind.field != b.*kind.field; }, row.value);
}

// `to` with the row's field taken from `from`.
ProtectionSettings WithFieldOf(const SettingRow& row, ProtectionSettings to,
                               const ProtectionSettings& from) {
  std::visit([&](const auto& kind) { to.*kind.field = from.*kind.field; }, row.value);
  return to;
}

std::string RowName(const ::testing::TestParamInfo<SettingRow>& info) {
  return std::string("Key") + info.param.key;
}

class EachSetting : public ::testing::TestWithParam<SettingRow> {};

TEST(SettingsTable, OneRowPerKeyInTheMenuOrder) {
  ASSERT_EQ(kSettingsTable.size(), 12u);
  const std::string keys = "123456789ABC";
  int textRows = 0;
  for (std::size_t i = 0; i < kSettingsTable.size(); ++i) {
    const SettingRow& row = kSettingsTable[i];
    SCOPED_TRACE(row.key);
    EXPECT_EQ(row.key, keys[i]);
    EXPECT_EQ(row.screenRow, 7 + static_cast<int>(i));
    EXPECT_EQ(std::string(row.screenLabel).substr(0, 3), std::string(1, row.key) + ") ");
    EXPECT_EQ(SettingForKey(row.key), &row);
    // Only the frequency is toggled, so only it goes without a dialog; only currents are
    // checked against each other.
    const bool text = std::holds_alternative<TextSetting>(row.value);
    textRows += text;
    EXPECT_EQ(row.prompt.has_value(), !text);
    if (row.check) {
      EXPECT_TRUE(std::holds_alternative<CurrentSetting>(row.value));
      EXPECT_NE(row.check->other, std::get<CurrentSetting>(row.value).field);
    }
  }
  EXPECT_EQ(textRows, 1);
  EXPECT_TRUE(std::holds_alternative<TextSetting>(FrequencyRow().value));
  EXPECT_EQ(SettingForKey('D'), nullptr);
  EXPECT_EQ(SettingForKey('a'), nullptr) << "keys arrive upper-cased";
}

// The key, pressed on the main screen, opens the row's own dialog and entry field and
// changes the row's setting and no other.
TEST_P(EachSetting, ItsKeyOnTheMainScreenEditsItsRow) {
  const SettingRow& row = GetParam();
  Rig h;
  const ProtectionSettings before = h.p.settings;
  // The middle of the range: unlike every start-up value, and breaking no cross-check.
  std::string shown = "50";
  if (row.prompt) {
    const int middle = (row.prompt->lowest + row.prompt->highest) / 2;
    shown = std::to_string(middle);
    h.machine.Type(shown + "{Enter}");
    shown.insert(0, static_cast<std::size_t>(row.columns) - shown.size(), ' ');
  }
  RunCommand(h.p, std::string(1, row.key));
  EXPECT_TRUE(h.machine.ScriptDone());
  EXPECT_EQ(h.TextsAt(22, 22).front(), std::string(1, row.key)) << "the key is echoed";
  if (row.prompt) {
    const std::vector<std::string> prompts = h.TextsAt(3, row.prompt->column);
    EXPECT_NE(std::find(prompts.begin(), prompts.end(), row.prompt->lines[0]), prompts.end());
  }
  EXPECT_TRUE(FieldDiffers(row, h.p.settings, before));
  EXPECT_EQ(h.p.settings, WithFieldOf(row, before, h.p.settings)) << "only its own setting";
  EXPECT_EQ(h.Row(row.screenRow, ValueColumn(row), 34), shown);
}

// Each row's field stands at its position of the file, and reads back from there alone.
TEST_P(EachSetting, ItsFileFieldRoundTripsAtItsPosition) {
  const SettingRow& row = GetParam();
  const ProtectionSettings defaults = Defaults();
  ProtectionSettings changed = defaults;
  std::visit(ForEachKind{
                 [&](const CurrentSetting& c) { changed.*c.field = 3.21f; },
                 [&](const DelaySetting& d) { changed.*d.field = -7; },
                 [&](const TextSetting& t) { changed.*t.field = "50"; },
             },
             row.value);
  const std::string file = EncodeSettingsFile(changed), plain = EncodeSettingsFile(defaults);
  ASSERT_EQ(file.size(), 222u);
  const std::string field = EncodeFileField(changed, row).bytes;
  const std::size_t start = static_cast<std::size_t>(row.filePosition - 1);
  EXPECT_EQ(file.substr(start, field.size()), field);
  EXPECT_NE(plain.substr(start, field.size()), field);
  EXPECT_EQ(file.substr(0, start) + file.substr(start + field.size()),
            plain.substr(0, start) + plain.substr(start + field.size()))
      << "no other byte changes";
  EXPECT_EQ(DecodeSettingsFile(file), changed);
}

INSTANTIATE_TEST_SUITE_P(AllRows, EachSetting, ::testing::ValuesIn(kSettingsTable), RowName);

TEST(SettingsTable, FileFieldsFillTheFileInOrder) {
  std::int64_t next = 1;
  for (const FileField& field : EncodeFileFields(Defaults())) {
    EXPECT_EQ(field.position, next);
    next += static_cast<std::int64_t>(field.bytes.size());
  }
  EXPECT_EQ(next, kSettingsFileBytes + 1);
}

}  // namespace
}  // namespace ovcurve
