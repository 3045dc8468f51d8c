#include "analysis/settings_comparison.h"

#include <cstdint>

#include "exact/number_text.h"
#include "exact/single_precision.h"

namespace ovcurve {

namespace {

using S = ProtectionSettings;

// Percent of FLA, the way the settings are entered; the stored multiple times 100 in
// single precision, as the screen shows it, with every digit it holds.
std::string Percent(float multiple) { return NumberTextTrimmed(ToSingle(multiple * 100.0f)); }

struct Row {
  const char* label;
  float S::* current;
  std::int16_t S::* whole;
};

// Labels short enough for the sheet's table.
const Row kRows[kSettingCount] = {
    {"1 Inst. overcurrent %", &S::instOvercurrent, nullptr},
    {"2 IOC delay, cycles", nullptr, &S::iocStartDelay},
    {"3 Locked rotor %", &S::lockedRotorCurrent, nullptr},
    {"4 Ultimate trip %", &S::ultimateTripCurrent, nullptr},
    {"5 Cold stall time, s", nullptr, &S::coldStallTime},
    {"6 Line frequency, Hz", nullptr, nullptr},
    {"7 Jam trip %", &S::jamTripCurrent, nullptr},
    {"8 Jam start delay, s", nullptr, &S::jamStartDelay},
    {"9 Jam run delay, s", nullptr, &S::jamRunDelay},
    {"A Underload trip %", &S::underloadTripCurrent, nullptr},
    {"B Underload start, s", nullptr, &S::underloadStartDelay},
    {"C Underload run, s", nullptr, &S::underloadRunDelay},
};

}  // namespace

std::array<SettingComparison, kSettingCount> CompareSettings(const S& found, const S& left) {
  std::array<SettingComparison, kSettingCount> out;
  for (int i = 0; i < kSettingCount; ++i) {
    const Row& row = kRows[i];
    SettingComparison& c = out[static_cast<std::size_t>(i)];
    c.label = row.label;
    if (row.current) {
      c.asFound = Percent(found.*row.current);
      c.asLeft = Percent(left.*row.current);
      c.changed = found.*row.current != left.*row.current;
    } else if (row.whole) {
      c.asFound = std::to_string(found.*row.whole);
      c.asLeft = std::to_string(left.*row.whole);
      c.changed = found.*row.whole != left.*row.whole;
    } else {
      c.asFound = found.lineFrequency;
      c.asLeft = left.lineFrequency;
      c.changed = found.lineFrequency != left.lineFrequency;
    }
  }
  return out;
}

}  // namespace ovcurve
