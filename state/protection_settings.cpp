#include "state/protection_settings.h"

namespace ovcurve {

void SetDefaultSettings(ProtectionSettings& s) {
  s.instOvercurrent = 8.0f;
  s.iocStartDelay = 1;
  s.lockedRotorCurrent = 6.0f;
  s.ultimateTripCurrent = 1.0f;
  s.coldStallTime = 15;
  s.lineFrequency = "60";
  s.jamTripCurrent = 12.0f;
  s.jamStartDelay = 60;
  s.jamRunDelay = 240;
  s.underloadTripCurrent = 0.0f;
  s.underloadStartDelay = 100;
  s.underloadRunDelay = 10;
}

}  // namespace ovcurve
