#pragma once
// The twelve settings of two files side by side, each marked when it differs.
#include <array>
#include <string>

#include "model/protection_settings.h"
#include "model/settings_table.h"

namespace ovcurve {

struct SettingComparison {
  std::string
      label;  // as the main screen's menu names it, with its unit: "1) Inst. Overcurrent (%)"
  std::string asFound;  // the value as entered: whole percent, seconds, cycles or Hz
  std::string asLeft;
  bool changed = false;  // the stored values differ
};

// In the order of the main screen's menu. A current's text has as many decimals as its
// stored value needs, so two values that differ never show the same text.
std::array<SettingComparison, kSettingCount> CompareSettings(const ProtectionSettings& asFound,
                                                             const ProtectionSettings& asLeft);

}  // namespace ovcurve
