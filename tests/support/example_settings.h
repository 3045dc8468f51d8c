#pragma once
// Settings that the tests of several parts share.
#include "model/protection_settings.h"

namespace ovcurve::testing {

// The settings the program starts with.
inline ProtectionSettings StartUpSettings() {
  ProtectionSettings s;
  SetDefaultSettings(s);
  return s;
}

// IOC 1000 %, LRC 600 %, UTC 115 %, 10 s stall, 6 cycles at 50 Hz, jam 300 % with 5 s and
// 2 s, underload 50 % with 20 s and 5 s: both jam bars, both verticals and the underload
// feature all show.
inline void SetSecondExample(ProtectionSettings& s) {
  s.instOvercurrent = 10.0f;
  s.iocStartDelay = 6;
  s.lockedRotorCurrent = 6.0f;
  s.ultimateTripCurrent = 1.15f;
  s.coldStallTime = 10;
  s.lineFrequency = "50";
  s.jamTripCurrent = 3.0f;
  s.jamStartDelay = 5;
  s.jamRunDelay = 2;
  s.underloadTripCurrent = 0.5f;
  s.underloadStartDelay = 20;
  s.underloadRunDelay = 5;
}

inline ProtectionSettings SecondExample() {
  ProtectionSettings s;
  SetSecondExample(s);
  return s;
}

}  // namespace ovcurve::testing
