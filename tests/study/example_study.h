#pragma once
// The worked example of docs/study.md as values, for the checks' tests: its relay and its
// motor without devices, limits or records.
#include "model/protection_settings.h"
#include "study/study.h"

namespace ovcurve::testing {

// The worked example's relay: IOC 10 x after 0.1 s, LRC 6 x, UTC 1.15 x, K = 360; jam 12 x
// after 60 s starting.
inline ProtectionSettings ExampleSettings() {
  ProtectionSettings s;
  SetDefaultSettings(s);
  s.instOvercurrent = 10.0f;
  s.iocStartDelay = 6;
  s.ultimateTripCurrent = 1.15f;
  s.coldStallTime = 10;
  return s;
}

// The worked example's motor, 100 A FLA, without its devices and limits.
inline Study ExampleMotor() {
  Study study;
  study.settings = "MOTOR.OV1";
  study.motor.fla = 100;
  study.motor.lockedRotor = 6;
  study.motor.accelerationTime = 8;
  study.motor.hotStallTime = 12;
  study.faultCurrent = 5000;
  return study;
}

}  // namespace ovcurve::testing
