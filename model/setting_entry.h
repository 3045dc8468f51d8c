#pragma once
// The twelve settings as a script reads and enters them, by their names in the settings table:
// each value as the main screen's panel shows it, and taken as its dialog takes it (in the
// units and the range the dialog asks for), with the warnings the screen gives when two
// currents stand in the unexpected order.
#include <optional>
#include <string>
#include <string_view>

#include "errors/error_or.h"
#include "model/protection_settings.h"
#include "model/settings_table.h"

namespace ovcurve {

// The row of that name ("ioc", "jam_run_delay"); nothing for any other word.
const SettingRow* SettingForName(std::string_view name);

// The unit a value is entered in: "%" (of FLA) for a current, "cycles", "s" or "Hz".
std::string EntryUnit(const SettingRow& row);

// The value as the panel shows it, without its blanks: a current as the whole percent
// ("800"), a delay as its number, the frequency as its text. A current too large for the
// panel's digits is shown in full, as the panel does, without the panel's "%" mark.
std::string ShownValue(const ProtectionSettings& settings, const SettingRow& row);

// `text` entered into the row's setting as its dialog takes it: a whole number of percent,
// cycles or seconds within the dialog's range, or the frequency 60 or 50. The reason when
// the dialog would refuse it; the settings are then as they were.
ErrorOr<void> EnterSetting(ProtectionSettings& settings, const SettingRow& row,
                           std::string_view text);

// The screen's warning when the row's value breaks the order its cross-check expects against
// the other current, as one line ("WARNING - IOC is normally greater than Locked Rotor
// Current"); nothing when the order holds or the row has no cross-check.
std::optional<std::string> CrossCheckWarning(const ProtectionSettings& settings,
                                             const SettingRow& row);

}  // namespace ovcurve
