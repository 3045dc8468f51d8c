#include "analysis/settings_listing.h"

#include <cstdio>
#include <variant>

#include "analysis/json_text.h"
#include "model/setting_entry.h"

namespace ovcurve {
namespace {

// The value as JSON: every shown current and delay is a number; so is the frequency when it
// is one of the two it can be, and a file's other text stays text.
std::string JsonValue(const ProtectionSettings& settings, const SettingRow& row) {
  const std::string shown = ShownValue(settings, row);
  if (!std::holds_alternative<TextSetting>(row.value) || shown == "60" || shown == "50")
    return shown;
  return JsonText(shown);
}

}  // namespace

std::vector<std::string> SettingsWarnings(const ProtectionSettings& settings,
                                          const std::string& path,
                                          const std::vector<const SettingRow*>& rows) {
  std::vector<std::string> said;
  for (const SettingRow* row : rows)
    if (const auto warning = CrossCheckWarning(settings, *row))
      said.push_back(path + ": " + row->name + " " + ShownValue(settings, *row) + " " +
                     EntryUnit(*row) + ": " + *warning);
  return said;
}

std::vector<const SettingRow*> EverySettingRow() {
  std::vector<const SettingRow*> rows;
  for (const SettingRow& row : kSettingsTable) rows.push_back(&row);
  return rows;
}

std::string SettingsTable(const ProtectionSettings& settings, const std::string& path) {
  std::string out = path + "\n";
  for (const SettingRow& row : kSettingsTable) {
    char line[160];
    std::snprintf(line, sizeof line, "%-28s%8s %-7s%s\n", row.screenLabel,
                  ShownValue(settings, row).c_str(), EntryUnit(row).c_str(), row.name);
    out += line;
  }
  return out;
}

std::string SettingsJson(const ProtectionSettings& settings) {
  std::string out = "{";
  for (const SettingRow& row : kSettingsTable) {
    if (out.size() > 1) out += ", ";
    out += "\"" + std::string(row.name) + "\": " + JsonValue(settings, row);
  }
  return out + "}\n";
}

std::string SettingsRowsJson(const ProtectionSettings& settings) {
  std::string out = "[";
  for (const SettingRow& row : kSettingsTable) {
    const auto warning = CrossCheckWarning(settings, row);
    out += std::string(out.size() > 1 ? ", " : "") + "{\"key\": \"" + row.name +
           "\", \"label\": " + JsonText(row.screenLabel) +
           ", \"value\": " + JsonValue(settings, row) + ", \"unit\": " + JsonText(EntryUnit(row)) +
           ", \"warning\": " + (warning ? JsonText(*warning) : "null") + "}";
  }
  return out + "]";
}

}  // namespace ovcurve
