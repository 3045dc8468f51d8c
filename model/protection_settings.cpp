#include "model/protection_settings.h"

#include <variant>

#include "model/settings_table.h"

namespace ovcurve {

void SetDefaultSettings(ProtectionSettings& s) {
  for (const SettingRow& row : kSettingsTable)
    std::visit([&s](const auto& kind) { s.*kind.field = kind.startUp; }, row.value);
}

}  // namespace ovcurve
