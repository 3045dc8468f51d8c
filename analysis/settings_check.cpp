#include "analysis/settings_check.h"

#include <cmath>
#include <cstdint>

namespace ovcurve {

std::string UnusableSettingsReason(const ProtectionSettings& s) {
  using S = ProtectionSettings;
  // Every current but the underload one is divided by or has its logarithm taken.
  static const struct {
    const char* name;
    float S::* field;
  } kCurrents[] = {{"instantaneous overcurrent", &S::instOvercurrent},
                   {"locked rotor current", &S::lockedRotorCurrent},
                   {"ultimate trip current", &S::ultimateTripCurrent},
                   {"jam trip current", &S::jamTripCurrent}};
  for (const auto& c : kCurrents) {
    const float v = s.*c.field;
    if (!(std::isfinite(v) && v > 0))
      return std::string("the ") + c.name + " is not a positive number";
  }
  if (!(std::isfinite(s.underloadTripCurrent) && s.underloadTripCurrent >= 0))
    return "the underload trip current is not zero or a positive number";
  if (s.coldStallTime < 1) return "the cold stall time is below 1 second";
  static const struct {
    const char* name;
    std::int16_t S::* field;
  } kDelays[] = {{"instantaneous overcurrent delay", &S::iocStartDelay},
                 {"jam start delay", &S::jamStartDelay},
                 {"jam run delay", &S::jamRunDelay},
                 {"underload start delay", &S::underloadStartDelay},
                 {"underload run delay", &S::underloadRunDelay}};
  for (const auto& d : kDelays)
    if (s.*d.field < 0) return std::string("the ") + d.name + " is negative";
  if (s.lineFrequency != "60" && s.lineFrequency != "50")
    return "the line frequency is \"" + s.lineFrequency + "\", not \"60\" or \"50\"";
  return {};
}

}  // namespace ovcurve
