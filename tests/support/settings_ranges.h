#pragma once
// The twelve settings drawn from a source of values, each asked for in the range an entry
// could give; the source decides how often, and how far, it strays outside.
#include "model/protection_settings.h"

namespace ovcurve::testing {

template <typename Source>
ProtectionSettings DrawSettings(Source& source) {
  ProtectionSettings s;
  s.instOvercurrent = source.Current(3, 16);
  s.iocStartDelay = source.Whole(1, 20);
  s.lockedRotorCurrent = source.Current(3, 12);
  s.ultimateTripCurrent = source.Current(0.85f, 1.25f);
  s.coldStallTime = source.Whole(1, 60);
  s.lineFrequency = source.Frequency();
  s.jamTripCurrent = source.Current(1, 12);
  s.jamStartDelay = source.Whole(0, 60);
  s.jamRunDelay = source.Whole(0, 240);
  s.underloadTripCurrent = source.Current(0, 0.9f);
  s.underloadStartDelay = source.Whole(0, 100);
  s.underloadRunDelay = source.Whole(0, 10);
  return s;
}

}  // namespace ovcurve::testing
