#pragma once
// The twelve relay settings the whole program works on.
#include <cstdint>
#include <string>

namespace ovcurve {

// Currents are multiples of the motor's full load amps (8.0 is 800 %); delays are whole
// seconds, or cycles of the line frequency for the overcurrent delay.
struct ProtectionSettings {
  float instOvercurrent = 0;          // key 1
  std::int16_t iocStartDelay = 0;     // key 2, cycles
  float lockedRotorCurrent = 0;       // key 3
  float ultimateTripCurrent = 0;      // key 4
  std::int16_t coldStallTime = 0;     // key 5, seconds
  std::string lineFrequency;          // key 6, "60" or "50" (a file may hold other text)
  float jamTripCurrent = 0;           // key 7
  std::int16_t jamStartDelay = 0;     // key 8
  std::int16_t jamRunDelay = 0;       // key 9
  float underloadTripCurrent = 0;     // key A
  std::int16_t underloadStartDelay = 0;  // key B
  std::int16_t underloadRunDelay = 0;    // key C

  bool operator==(const ProtectionSettings&) const = default;
};

// The start-up values: 800, 1, 600, 100, 15, "60", 1200, 60, 240, 0, 100, 10.
void SetDefaultSettings(ProtectionSettings& settings);

}  // namespace ovcurve
