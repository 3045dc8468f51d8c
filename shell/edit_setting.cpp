#include "shell/edit_setting.h"

#include <cstdint>
#include <string>
#include <variant>

#include "curve/curve_plot.h"
#include "curve/graph_frame.h"
#include "dialog/dialogs.h"
#include "dialog/entry_fields.h"
#include "model/settings_table.h"
#include "session/color_scheme.h"
#include "shell/screen_layout.h"

namespace ovcurve {

namespace {

// The entry field of the setting's picture: the panel and the field show the same columns.
PercentField PercentFieldOf(const SettingRow& row) {
  return row.columns == 4 ? PercentField::FourColumns : PercentField::ThreeColumns;
}
WholeField WholeFieldOf(const SettingRow& row) {
  return row.columns == 2 ? WholeField::TwoColumns : WholeField::ThreeColumns;
}

// Whether the entry may be stored: always, unless it breaks the expected order and the user
// does not confirm it.
bool PassesCrossCheck(Program& p, const CrossCheck& check, float entry) {
  const float other = p.settings.*check.other;
  const bool breaks = check.warnWhenAtMost ? entry <= other : entry >= other;
  if (!breaks) return true;
  int row = kPromptBox.FirstRow();
  for (const char* line : check.warning) PrintAt(p, row++, kWarningColumn, line);
  return AskConfirm(p);
}

// A delay is stored as typed.
void EditDelay(Program& p, const SettingRow& row, const SettingPrompt& prompt,
               std::int16_t ProtectionSettings::*field) {
  std::int16_t work = p.settings.*field;
  EditNumber(p, WholeFieldOf(row), work, prompt.lowest, prompt.highest, row.screenRow);
  UseColor(p, kValueColor);
  p.settings.*field = work;
}

// A current is stored as typed unless it breaks its cross-check and the user does not confirm
// it; the panel then shows the stored value again.
void EditCurrent(Program& p, const SettingRow& row, const SettingPrompt& prompt,
                 float ProtectionSettings::*field) {
  float work = p.settings.*field;
  EditNumber(p, PercentFieldOf(row), work, prompt.lowest, prompt.highest, row.screenRow);
  UseColor(p, kValueColor);
  // The check runs after a cancelled entry too: stored settings that already break the
  // order are pointed out, and either answer keeps them.
  if (!row.check || PassesCrossCheck(p, *row.check, work)) {
    p.settings.*field = work;
    return;
  }
  const NumberFieldShape shape = ShapeOf(PercentFieldOf(row));
  p.io.LocateCursor(row.screenRow, shape.column);
  p.io.PrintUsing(shape.picture, static_cast<double>(p.settings.*field * 100.0f));
}

}  // namespace

void EditSetting(Program& p, char key) {
  const SettingRow* row = SettingForKey(key);
  if (!row || !row->prompt) return;
  const SettingPrompt& prompt = *row->prompt;
  const auto& [first, second, third] = prompt.lines;
  ShowDialogBox(p, kPromptBox, prompt.column, {first, second, third});
  std::visit(ForEachKind{
                 [&](const CurrentSetting& c) { EditCurrent(p, *row, prompt, c.field); },
                 [&](const DelaySetting& d) { EditDelay(p, *row, prompt, d.field); },
                 [](const TextSetting&) {},  // toggled by ToggleFrequency, never typed
             },
             row->value);
}

void ToggleFrequency(Program& p) {
  const SettingRow& row = FrequencyRow();
  std::string& frequency = p.settings.*std::get<TextSetting>(row.value).field;
  frequency = frequency == "60" ? "50" : "60";
  UseColor(p, kEntryColor);
  PrintAt(p, row.screenRow, ValueColumn(row), frequency);
  DrawGraphFrame(p);
  DrawProtectionCurve(p);
  UseColor(p, kValueColor);
  PrintAt(p, kKeyEchoRow, kKeyEchoColumn, " ");
  PrintAt(p, row.screenRow, ValueColumn(row), frequency);
  // The graph and the key's echo are done and no dialog covered the title block: the command
  // loop's restore has nothing left to do.
  p.screenRedrawn = true;
}

}  // namespace ovcurve
