#pragma once
// A settings file's twelve values as the main screen shows them, by the keys `ovcurve set`
// takes: for reading (a table), for scripts (one JSON object of key to value), and each with
// the warning the screen gives of two currents in the unexpected order.
#include <optional>
#include <string>
#include <vector>

#include "model/protection_settings.h"
#include "model/settings_table.h"

namespace ovcurve {

// "NAME: ioc 500 %: WARNING - ..." for each row of `rows` whose order is broken.
std::vector<std::string> SettingsWarnings(const ProtectionSettings& settings,
                                          const std::string& path,
                                          const std::vector<const SettingRow*>& rows);
std::vector<const SettingRow*> EverySettingRow();

// The file's name, then a line a setting: label, value, unit, key.
std::string SettingsTable(const ProtectionSettings& settings, const std::string& path);
// {"ioc": 800, "ioc_delay": 1, ...} in the screen's order, then a line end.
std::string SettingsJson(const ProtectionSettings& settings);
// An array a setting, in the screen's order: {"key", "label", "value", "unit", "warning"},
// the value as SettingsJson gives it, the warning's words or null.
std::string SettingsRowsJson(const ProtectionSettings& settings);

}  // namespace ovcurve
