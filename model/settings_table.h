#pragma once
// The twelve relay settings as one table, in the order of the main screen's menu: what the
// main screen shows of each, how its dialog asks for it and which key opens that dialog, where
// a settings file keeps it, how the printed page lists it and the value it starts with. Beside
// them, the two figures the P dialog asks for before it prints.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "model/protection_settings.h"

namespace ovcurve {

// A current: held as a multiple of FLA, shown, typed and printed as the whole percent.
struct CurrentSetting {
  float ProtectionSettings::*field;
  float startUp;
};
// A delay: held, shown, typed and printed as the whole number itself.
struct DelaySetting {
  std::int16_t ProtectionSettings::*field;
  std::int16_t startUp;
};
// The line frequency: text, shown and saved as held, switched by its key instead of typed.
struct TextSetting {
  std::string ProtectionSettings::*field;
  const char* startUp;
};
using SettingValue = std::variant<CurrentSetting, DelaySetting, TextSetting>;

// The visitor of a SettingValue: one callable for each kind, as std::visit expects.
template <class... Kinds>
struct ForEachKind : Kinds... {
  using Kinds::operator()...;
};
// Spelled out for compilers without deduction for aggregates (clang before 17, so the
// browser build's).
template <class... Kinds>
ForEachKind(Kinds...) -> ForEachKind<Kinds...>;

// The dialog of a typed setting: three prompt lines at rows 3 to 5, all at one column, and
// the range an entry must lie in (in the units typed).
struct SettingPrompt {
  std::array<const char*, 3> lines;
  int column;
  std::int16_t lowest, highest;
};

// Two currents that are expected to stand in an order: an entry that breaks it brings up the
// warning (three lines at rows 3 to 5, column 5) and is stored only when confirmed. Equal
// values break the order too.
struct CrossCheck {
  float ProtectionSettings::*other;
  bool warnWhenAtMost;  // true: warn when the entry <= other; false: when it >= other
  std::array<const char*, 3> warning;
};

struct SettingRow {
  char key;  // on the main screen, and the first character of the screen label
  SettingValue value;
  const char* screenLabel;  // at column 3 of screenRow
  int screenRow;            // of the settings panel; the entry field is typed there too
  // Characters of the value: the picture of the panel and of the entry field (ending in
  // column 34), and the digits of the printed page.
  int columns;
  std::optional<SettingPrompt> prompt;  // none for the toggled frequency
  std::optional<CrossCheck> check;
  const char* printedLabel;  // the value is printed directly behind it
  const char* printedUnit;   // the line under the value
  int filePosition;          // 1-based first byte of its field in a settings file
  // The setting's name where scripts give and read it (`ovcurve show` and `set`,
  // docs/settings.md): short, lower case and never changed once published.
  const char* name;
};

constexpr int kSettingCount = 12;
extern const std::array<SettingRow, kSettingCount> kSettingsTable;

// The row whose key this is (upper case), or nothing for any other key.
const SettingRow* SettingForKey(char key);
// The row of the line frequency, the one setting that is toggled rather than typed.
const SettingRow& FrequencyRow();
// The column of the value's first character: every value ends in column 34.
constexpr int ValueColumn(const SettingRow& row) { return 35 - row.columns; }

// A figure the P dialog asks for before it prints: typed into a field whose digits shift in
// from the right, and held in hundredths, a point before the last two digits. The command
// lines take the same figures, in the same range and no finer (model/print_field_text.h).
struct PrintField {
  std::array<const char*, 2> prompt;  // the entry box's lines, rows 13 and 14 at column 5
  int row, column;                    // where the field is typed
  int digits;                         // digits the field keeps
  std::int32_t lowest, highest;       // the accepted range, in hundredths
  std::int32_t startUp;               // the field opens with it
  std::int32_t reset;                 // shown again after Enter on a value out of range
  bool endsLine;                      // the accepted value is printed ending its line
  const char* unit;                   // of the range as messages and help texts give it
};

// The scale of the Epson/IBM and LaserJet printouts, in hundredths of an inch per decade.
extern const PrintField kScaleField;
// The motor's full load amps of the K&E printout, in hundredths of an ampere.
extern const PrintField kFullLoadAmpsField;

// Hundredths with two decimals: 75 -> "0.75", 100000 -> "1000.00".
std::string HundredthsText(std::int32_t hundredths);
// The accepted range, "0.75 to 1.75" (in `unit`).
std::string RangeText(const PrintField& field);
constexpr bool InRange(const PrintField& field, std::int32_t hundredths) {
  return hundredths >= field.lowest && hundredths <= field.highest;
}

}  // namespace ovcurve
