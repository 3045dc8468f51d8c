#include "model/setting_entry.h"

#include <cctype>
#include <cmath>
#include <cstdint>
#include <variant>

#include "exact/number_text.h"

namespace ovcurve {

namespace {

// A whole number of at most nine digits, no sign, no blanks: what a dialog's field can hold
// and more, so that every range check below is on an exact integer.
std::optional<std::int32_t> WholeNumber(std::string_view text) {
  if (text.empty() || text.size() > 9) return std::nullopt;
  std::int32_t value = 0;
  for (char c : text) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

std::string RangeWords(const SettingRow& row, const SettingPrompt& prompt) {
  return std::to_string(prompt.lowest) + " to " + std::to_string(prompt.highest) + " " +
         EntryUnit(row);
}

// The panel's largest whole percent: beyond it the shown text is the number in full.
constexpr double kMostShownPercent = 1e9;

}  // namespace

const SettingRow* SettingForName(std::string_view name) {
  for (const SettingRow& row : kSettingsTable)
    if (name == row.name) return &row;
  return nullptr;
}

std::string EntryUnit(const SettingRow& row) {
  if (std::holds_alternative<CurrentSetting>(row.value)) return "%";
  const std::string_view unit = row.printedUnit;
  if (unit.find("Cycles") != std::string_view::npos) return "cycles";
  if (unit.find("Hz") != std::string_view::npos) return "Hz";
  return "s";
}

std::string ShownValue(const ProtectionSettings& settings, const SettingRow& row) {
  return std::visit(ForEachKind{
                        [&](const CurrentSetting& c) {
                          // The panel's single-precision product, rounded as its picture rounds.
                          const float percent = settings.*c.field * 100.0f;
                          if (!std::isfinite(percent) || std::fabs(percent) >= kMostShownPercent)
                            return NumberTextTrimmed(double{settings.*c.field} * 100.0);
                          std::string text =
                              FormatUsing(std::string(static_cast<std::size_t>(row.columns), '#'),
                                          static_cast<double>(percent));
                          text.erase(0, text.find_first_not_of(" %"));
                          return text;
                        },
                        [&](const DelaySetting& d) { return std::to_string(settings.*d.field); },
                        [&](const TextSetting& t) { return settings.*t.field; },
                    },
                    row.value);
}

ErrorOr<void> EnterSetting(ProtectionSettings& settings, const SettingRow& row,
                           std::string_view text) {
  const std::string given = std::string(row.name) + "=" + std::string(text);
  if (std::holds_alternative<TextSetting>(row.value)) {
    if (text != "60" && text != "50") return Failure(given + ": the frequency is 60 or 50 (Hz)");
    settings.*std::get<TextSetting>(row.value).field = std::string(text);
    return {};
  }
  const SettingPrompt& prompt = *row.prompt;  // every typed setting has its dialog
  const auto whole = WholeNumber(text);
  if (!whole || *whole < prompt.lowest || *whole > prompt.highest)
    return Failure(given + ": " + row.name + " takes a whole number from " +
                   RangeWords(row, prompt));
  std::visit(
      ForEachKind{
          // As the percent field stores it: one correctly rounded divide.
          [&](const CurrentSetting& c) { settings.*c.field = static_cast<float>(*whole) / 100.0f; },
          [&](const DelaySetting& d) {
            settings.*d.field = static_cast<std::int16_t>(*whole);  // within the range
          },
          [](const TextSetting&) {},
      },
      row.value);
  return {};
}

std::optional<std::string> CrossCheckWarning(const ProtectionSettings& settings,
                                             const SettingRow& row) {
  const auto* current = std::get_if<CurrentSetting>(&row.value);
  if (!row.check || !current) return std::nullopt;
  const float entry = settings.*current->field, other = settings.*row.check->other;
  const bool breaks = row.check->warnWhenAtMost ? entry <= other : entry >= other;
  if (!breaks) return std::nullopt;
  // The box's three lines as one, its blanks closed up and its question left out.
  std::string line;
  for (const char* part : row.check->warning)
    for (const char* c = part; *c; ++c)
      if (*c != ' ' || (!line.empty() && line.back() != ' ')) line += *c;
  if (const auto question = line.find(" - Confirm"); question != std::string::npos)
    line.erase(question);
  while (!line.empty() && line.back() == ' ') line.pop_back();
  return line;
}

}  // namespace ovcurve
