// The settings by name as scripts enter and read them: each value taken only as its dialog
// would take it, shown as the panel shows it, and warned of exactly where the screen warns.
#include "model/setting_entry.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace ovcurve {
namespace {

ProtectionSettings Defaults() {
  ProtectionSettings s;
  SetDefaultSettings(s);
  return s;
}

TEST(SettingNames, EachRowHasOneShortLowerCaseNameThatFindsIt) {
  std::set<std::string> seen;
  for (const SettingRow& row : kSettingsTable) {
    const std::string name = row.name;
    SCOPED_TRACE(name);
    EXPECT_TRUE(seen.insert(name).second);
    EXPECT_EQ(name.find_first_not_of("abcdefghijklmnopqrstuvwxyz_"), std::string::npos);
    EXPECT_EQ(SettingForName(name), &row);
  }
  EXPECT_EQ(SettingForName("IOC"), nullptr);
  EXPECT_EQ(SettingForName(""), nullptr);
}

// Each range's ends and the values just outside, and texts a dialog's digits cannot be.
TEST(EnterSetting, TakesWhatTheDialogTakesAndNothingElse) {
  const struct {
    const char* name;
    const char* text;
    bool taken;
  } cases[] = {
      {"ioc", "300", true},
      {"ioc", "299", false},
      {"ioc", "1600", true},
      {"ioc", "1601", false},
      {"ioc_delay", "1", true},
      {"ioc_delay", "0", false},
      {"ioc_delay", "20", true},
      {"ioc_delay", "21", false},
      {"utc", "85", true},
      {"utc", "84", false},
      {"utc", "125", true},
      {"utc", "126", false},
      {"underload", "0", true},
      {"underload", "90", true},
      {"underload", "91", false},
      {"jam_run_delay", "240", true},
      {"jam_run_delay", "241", false},
      {"underload_run_delay", "10", true},
      {"underload_run_delay", "11", false},
      {"frequency", "50", true},
      {"frequency", "60", true},
      {"frequency", "55", false},
      {"frequency", "060", false},
      {"ioc", "800.0", false},
      {"ioc", "+800", false},
      {"ioc", " 800", false},
      {"ioc", "", false},
      {"ioc", "8e2", false},
      {"ioc", "99999999999999999999900", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name) + "=" + c.text);
    ProtectionSettings s = Defaults();
    const auto entered = EnterSetting(s, *SettingForName(c.name), c.text);
    EXPECT_EQ(entered.HasValue(), c.taken);
    if (!c.taken) {
      EXPECT_EQ(s, Defaults());  // a refusal changes nothing
      EXPECT_NE(entered.Reason().find(c.name), std::string::npos) << entered.Reason();
    }
  }
}

// A current is stored as the percent field stores it, and shown back as the panel shows it.
TEST(EnterSetting, CurrentsAreStoredAsTheFieldStoresThem) {
  ProtectionSettings s = Defaults();
  ASSERT_TRUE(EnterSetting(s, *SettingForName("utc"), "115").HasValue());
  EXPECT_EQ(s.ultimateTripCurrent, 115.0f / 100.0f);
  EXPECT_EQ(ShownValue(s, *SettingForName("utc")), "115");
  ASSERT_TRUE(EnterSetting(s, *SettingForName("jam_start_delay"), "0").HasValue());
  EXPECT_EQ(s.jamStartDelay, 0);
}

TEST(ShownValue, AsThePanelShowsEachKind) {
  ProtectionSettings s = Defaults();
  EXPECT_EQ(ShownValue(s, *SettingForName("ioc")), "800");
  EXPECT_EQ(ShownValue(s, *SettingForName("frequency")), "60");
  s.instOvercurrent = 12.346f;  // a file may hold a fraction of a percent: the panel rounds
  EXPECT_EQ(ShownValue(s, *SettingForName("ioc")), "1235");
  s.instOvercurrent = 3e38f;  // beyond the panel and beyond single precision times 100
  EXPECT_EQ(ShownValue(s, *SettingForName("ioc")), "3E+40");
  s.underloadTripCurrent = -0.5f;
  EXPECT_EQ(ShownValue(s, *SettingForName("underload")), "-50");
}

// The warnings stand where the screen's do: equal values break the order too.
TEST(CrossCheckWarning, WarnsAtAndPastTheOrderOnly) {
  const struct {
    const char* name;
    float value;
    bool warns;
  } cases[] = {
      {"ioc", 6.0f, true},   {"ioc", 6.01f, false},     {"ioc", 5.99f, true},
      {"lrc", 8.0f, true},   {"lrc", 7.99f, false},     {"utc", 0.5f, true},
      {"utc", 0.51f, false}, {"underload", 1.0f, true}, {"underload", 0.99f, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.value));
    ProtectionSettings s = Defaults();
    s.underloadTripCurrent = 0.5f;
    const SettingRow& row = *SettingForName(c.name);
    s.*std::get<CurrentSetting>(row.value).field = c.value;
    const auto warning = CrossCheckWarning(s, row);
    EXPECT_EQ(warning.has_value(), c.warns);
  }
  ProtectionSettings s = Defaults();
  s.instOvercurrent = s.lockedRotorCurrent;
  EXPECT_EQ(CrossCheckWarning(s, *SettingForName("ioc")),
            "WARNING - IOC is normally greater than Locked Rotor Current");
  EXPECT_EQ(CrossCheckWarning(s, *SettingForName("jam")), std::nullopt);  // no cross-check
}

}  // namespace
}  // namespace ovcurve
