#pragma once
// The twelve relay settings the whole program works on.
#include <cstdint>
#include <string>

namespace ovcurve {

// Currents are multiples of the motor's full load amps (8.0 is 800 %); delays are whole
// seconds, or cycles of the line frequency for the overcurrent delay. Keys, texts and start-up
// values of each are in the settings table (model/settings_table.h).
struct ProtectionSettings {
  float instOvercurrent = 0;
  std::int16_t iocStartDelay = 0;  // cycles
  float lockedRotorCurrent = 0;
  float ultimateTripCurrent = 0;
  std::int16_t coldStallTime = 0;  // seconds, like the delays below
  std::string lineFrequency;       // "60" or "50" (a file may hold other text)
  float jamTripCurrent = 0;
  std::int16_t jamStartDelay = 0;
  std::int16_t jamRunDelay = 0;
  float underloadTripCurrent = 0;
  std::int16_t underloadStartDelay = 0;
  std::int16_t underloadRunDelay = 0;

  bool operator==(const ProtectionSettings&) const = default;
};

// The start-up values of the settings table (model/settings_table.h): 800, 1, 600, 100, 15,
// "60", 1200, 60, 240, 0, 100, 10.
void SetDefaultSettings(ProtectionSettings& settings);

}  // namespace ovcurve
