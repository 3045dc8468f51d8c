#include "session/curve_sketch.h"

#include <variant>

#include "exact/value_bits.h"
#include "model/settings_table.h"

namespace ovcurve {

bool CurveSketch::Holds(const ProtectionSettings& s, const DisplayMode& d) const {
  if (!known || !(mode == d)) return false;
  // Every setting, by the table that lists them all.
  for (const SettingRow& row : kSettingsTable) {
    const bool same =
        std::visit(ForEachKind{
                       [&](const CurrentSetting& c) {
                         return ValueBits(s.*c.field) == ValueBits(settings.*c.field);
                       },
                       [&](const DelaySetting& t) { return s.*t.field == settings.*t.field; },
                       [&](const TextSetting& t) { return s.*t.field == settings.*t.field; },
                   },
                   row.value);
    if (!same) return false;
  }
  return true;
}

void CurveSketch::Start(const ProtectionSettings& s, const DisplayMode& d) {
  known = true;
  settings = s;
  mode = d;
  steps.clear();
  pixels.clear();
}

}  // namespace ovcurve
