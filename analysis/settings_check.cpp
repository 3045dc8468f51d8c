#include "analysis/settings_check.h"

#include <cmath>
#include <cstdint>

#include "errors/shown_text.h"

namespace ovcurve {

namespace {

// A million times FLA and a millionth of it: the stall constant stays below 1e17 and the
// thermal time at the smallest current below 1e29 s, inside single precision, and amperes
// (at most 1000 A of FLA) below 1e9.
constexpr float kLeastCurrent = 1e-6f, kMostCurrent = 1e6f;

bool InBounds(float current) { return current >= kLeastCurrent && current <= kMostCurrent; }

}  // namespace

std::string UnusableSettingsReason(const ProtectionSettings& s) {
  using S = ProtectionSettings;
  // Every current but the underload one is divided by or has its logarithm taken.
  static const struct {
    const char* name;
    float S::*field;
  } kCurrents[] = {{"instantaneous overcurrent", &S::instOvercurrent},
                   {"locked rotor current", &S::lockedRotorCurrent},
                   {"ultimate trip current", &S::ultimateTripCurrent},
                   {"jam trip current", &S::jamTripCurrent}};
  for (const auto& c : kCurrents) {
    if (!InBounds(s.*c.field))
      return std::string("the ") + c.name + " is not a current from 1e-6 to 1e6 x FLA";
  }
  if (!(s.underloadTripCurrent == 0 || InBounds(s.underloadTripCurrent)))
    return "the underload trip current is not 0 or a current from 1e-6 to 1e6 x FLA";
  if (s.coldStallTime < 1) return "the cold stall time is below 1 second";
  // A zero delay would put the IOC trip at no time at all, which has no place on log axes.
  if (s.iocStartDelay < 1) return "the instantaneous overcurrent delay is below 1 cycle";
  static const struct {
    const char* name;
    std::int16_t S::*field;
  } kDelays[] = {{"jam start delay", &S::jamStartDelay},
                 {"jam run delay", &S::jamRunDelay},
                 {"underload start delay", &S::underloadStartDelay},
                 {"underload run delay", &S::underloadRunDelay}};
  for (const auto& d : kDelays)
    if (s.*d.field < 0) return std::string("the ") + d.name + " is negative";
  if (s.lineFrequency != "60" && s.lineFrequency != "50")
    // The file's own bytes, which a terminal must not take for commands.
    return "the line frequency is \"" + ShownText(s.lineFrequency) + "\", not \"60\" or \"50\"";
  return {};
}

}  // namespace ovcurve
