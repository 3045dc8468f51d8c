#include "model/settings_table.h"

#include <algorithm>

namespace ovcurve {

namespace {

using S = ProtectionSettings;

// The printed units that the five currents, and the delays in seconds, share.
constexpr const char* kMultiple = "    (As a Multiple of FLA)";
constexpr const char* kSeconds = "    (In Seconds)";

// The two orders the relay expects of its currents, each warned of from both sides.
constexpr CrossCheck kOvercurrentAboveLockedRotor = {
    &S::lockedRotorCurrent,
    true,
    {" WARNING - IOC is normally  ", " greater than Locked Rotor  ",
     " Current -  Confirm (Y/N)?  "}};
constexpr CrossCheck kLockedRotorBelowOvercurrent = {
    &S::instOvercurrent,
    false,
    {"   WARNING - Locked Rotor   ", "  Current is normally less  ",
     " than IOC -  Confirm (Y/N)? "}};
constexpr CrossCheck kUltimateAboveUnderload = {
    &S::underloadTripCurrent,
    true,
    {"WARNING - Ult. Trip Current ", " is normally  greater than  ",
     "Underload -  Confirm (Y/N)? "}};
constexpr CrossCheck kUnderloadBelowUltimate = {
    &S::ultimateTripCurrent,
    false,
    {"WARNING - Underload Current ", " is normally less than the  ",
     " Ultimate -  Confirm (Y/N)? "}};

}  // namespace

// The file keeps the menu's order with the frequency moved behind the eleven numbers.
const std::array<SettingRow, kSettingCount> kSettingsTable = {{
    {'1', CurrentSetting{&S::instOvercurrent, 8.0f}, "1) Inst. Overcurrent:", 7, 4,
     SettingPrompt{{" Enter New Value for Inst.  ", "  Overcurrent as % of FLA   ",
                    "   (Range: 300 to 1600%)    "},
                   5,
                   300,
                   1600},
     kOvercurrentAboveLockedRotor, "  Instantaneous Overcurrent:  ", kMultiple, 1, "ioc"},
    {'2', DelaySetting{&S::iocStartDelay, 1}, "2) IOC Start Delay:", 8, 2,
     SettingPrompt{
         {"  Enter New Value for IOC   ", " Start Delay Time in cycles ", "     (Range: 1 - 20)"},
         5,
         1,
         20},
     std::nullopt, "  IOC Start Delay:               ", "    (In Cycles)", 21, "ioc_delay"},
    {'3', CurrentSetting{&S::lockedRotorCurrent, 6.0f}, "3) Locked Rotor Current:", 9, 4,
     SettingPrompt{
         {"  Enter New Value for   ", "    LRC in % of FLA     ", " (Range: 300 to 1200%)  "},
         6,
         300,
         1200},
     kLockedRotorBelowOvercurrent, "  Locked Rotor Current:       ", kMultiple, 41, "lrc"},
    {'4', CurrentSetting{&S::ultimateTripCurrent, 1.0f}, "4) Ultimate Trip Current:", 10, 3,
     SettingPrompt{{"Enter New Value for Ultimate", "  Trip Current as % of FLA  ",
                    "    (Range: 85 to 125%)     "},
                   5,
                   85,
                   125},
     kUltimateAboveUnderload, "  Ultimate Trip Current:       ", kMultiple, 61, "utc"},
    {'5', DelaySetting{&S::coldStallTime, 15}, "5) Cold Start Stall Time:", 11, 2,
     SettingPrompt{
         {" Enter New Value for Cold   ", "Start Stall Time in seconds ", "     (Range: 1 - 60)"},
         5,
         1,
         60},
     std::nullopt, "  Cold Start Stall Time:         ", kSeconds, 81, "stall_time"},
    {'6', TextSetting{&S::lineFrequency, "60"}, "6) Frequency:", 12, 2, std::nullopt, std::nullopt,
     "  AC Line Frequency:             ", "    (In Hz)", 221, "frequency"},
    {'7', CurrentSetting{&S::jamTripCurrent, 12.0f}, "7) Jam Trip Current:", 13, 4,
     SettingPrompt{{"  Enter New Value for Jam  ", "  Trip Current as % of FLA ",
                    "   (Range: 100 to 1200%)    "},
                   5,
                   100,
                   1200},
     std::nullopt, "  Jam Trip Current:           ", kMultiple, 101, "jam"},
    {'8', DelaySetting{&S::jamStartDelay, 60}, "8) Jam Start Delay:", 14, 2,
     SettingPrompt{
         {"  Enter New Value for Jam   ", "Start Delay Time in seconds ", "     (Range: 0 - 60)"},
         5,
         0,
         60},
     std::nullopt, "  Jam Start Delay:               ", kSeconds, 121, "jam_start_delay"},
    {'9', DelaySetting{&S::jamRunDelay, 240}, "9) Jam Run Delay:", 15, 3,
     SettingPrompt{
         {"  Enter New Value for Jam   ", " Run Delay Time in seconds  ", "     (Range: 0 - 240)"},
         5,
         0,
         240},
     std::nullopt, "  Jam Run Delay:                ", kSeconds, 141, "jam_run_delay"},
    {'A', CurrentSetting{&S::underloadTripCurrent, 0.0f}, "A) Underload Trip Current:", 16, 3,
     SettingPrompt{{" Enter New Value for Under- ", "  load current as % of FLA  ",
                    "     (Range: 0 to 90%)      "},
                   5,
                   0,
                   90},
     kUnderloadBelowUltimate, "  Underload Trip Current:      ", kMultiple, 161, "underload"},
    {'B', DelaySetting{&S::underloadStartDelay, 100}, "B) Underload Start Delay:", 17, 3,
     SettingPrompt{
         {"Enter New Value for UnderLd ", "Start Delay Time in seconds ", "     (Range: 0 - 100)"},
         5,
         0,
         100},
     std::nullopt, "  Underload Start Delay:        ", kSeconds, 181, "underload_start_delay"},
    {'C', DelaySetting{&S::underloadRunDelay, 10}, "C) Underload Run Delay:", 18, 2,
     SettingPrompt{
         {"Enter New Value for UnderLd ", " Run Delay Time in seconds  ", "     (Range: 0 - 10)"},
         5,
         0,
         10},
     std::nullopt, "  Underload Run Delay:           ", kSeconds, 201, "underload_run_delay"},
}};

const PrintField kScaleField = {{"Scale (# of inches per log", "division, .75-1.75):"},
                                14,
                                27,
                                3,
                                75,
                                175,
                                125,
                                133,
                                false,
                                "inches per decade"};
const PrintField kFullLoadAmpsField = {{"Enter Value of Motor Full ", "Load Amps 1-1000):"},
                                       14,
                                       24,
                                       6,
                                       100,
                                       100000,
                                       100,
                                       100,
                                       true,
                                       "amperes"};

std::string HundredthsText(std::int32_t hundredths) {
  std::string fraction = std::to_string(hundredths % 100);
  if (fraction.size() < 2) fraction.insert(0, 1, '0');
  return std::to_string(hundredths / 100) + "." + fraction;
}

std::string RangeText(const PrintField& field) {
  return HundredthsText(field.lowest) + " to " + HundredthsText(field.highest);
}

const SettingRow* SettingForKey(char key) {
  for (const SettingRow& row : kSettingsTable)
    if (row.key == key) return &row;
  return nullptr;
}

const SettingRow& FrequencyRow() {
  static const SettingRow& frequency = *std::find_if(
      kSettingsTable.begin(), kSettingsTable.end(),
      [](const SettingRow& row) { return std::holds_alternative<TextSetting>(row.value); });
  return frequency;  // the table holds exactly one text setting, as its test checks
}

}  // namespace ovcurve
