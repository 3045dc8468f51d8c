#include "analysis/settings_comparison.h"

#include <cstdint>
#include <variant>

#include "exact/number_text.h"
#include "exact/single_precision.h"
#include "model/setting_entry.h"

namespace ovcurve {

namespace {

using S = ProtectionSettings;

// Percent of FLA, the way the settings are entered; the stored multiple times 100 in
// single precision, as the screen shows it, with every digit it holds.
std::string Percent(float multiple) { return NumberTextTrimmed(ToSingle(multiple * 100.0f)); }

// "1) Inst. Overcurrent:" -> "1) Inst. Overcurrent (%)".
std::string Label(const SettingRow& row) {
  std::string label = row.screenLabel;
  if (!label.empty() && label.back() == ':') label.pop_back();
  return label + " (" + EntryUnit(row) + ")";
}

}  // namespace

std::array<SettingComparison, kSettingCount> CompareSettings(const S& found, const S& left) {
  std::array<SettingComparison, kSettingCount> out;
  for (std::size_t i = 0; i < kSettingsTable.size(); ++i) {
    const SettingRow& row = kSettingsTable[i];
    SettingComparison& c = out[i];
    c.label = Label(row);
    std::visit(ForEachKind{
                   [&](const CurrentSetting& k) {
                     c.asFound = Percent(found.*k.field);
                     c.asLeft = Percent(left.*k.field);
                     c.changed = found.*k.field != left.*k.field;
                   },
                   [&](const DelaySetting& k) {
                     c.asFound = std::to_string(found.*k.field);
                     c.asLeft = std::to_string(left.*k.field);
                     c.changed = found.*k.field != left.*k.field;
                   },
                   [&](const TextSetting& k) {
                     c.asFound = found.*k.field;
                     c.asLeft = left.*k.field;
                     c.changed = found.*k.field != left.*k.field;
                   },
               },
               row.value);
  }
  return out;
}

}  // namespace ovcurve
