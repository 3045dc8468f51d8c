#pragma once
// The settings every printout benchmark prints: the start-up values with the jam and
// underload lines moved between the ultimate trip and the overcurrent, so that every feature
// of the curve reaches the paper.
#include "model/protection_settings.h"

namespace ovcurve {

inline void SetEveryFeatureSettings(ProtectionSettings& s) {
  SetDefaultSettings(s);
  s.jamTripCurrent = 3.0f;
  s.ultimateTripCurrent = 0.85f;
  s.underloadTripCurrent = 0.9f;
  s.underloadStartDelay = 20;
  s.underloadRunDelay = 5;
}

}  // namespace ovcurve
