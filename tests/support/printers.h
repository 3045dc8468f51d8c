#pragma once
// Readable values in test failures for the program's own types, instead of their raw bytes.
// Google Test finds a PrintTo in the namespace of the type it prints.
#include <cstdio>
#include <ostream>
#include <string>

#include "model/curve_points.h"
#include "model/protection_settings.h"
#include "model/screen_mode.h"

namespace ovcurve {

namespace testing {
// Every digit a single carries, so that two values that print alike are alike.
inline std::string Exactly(float v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.9g", static_cast<double>(v));
  return text;
}
}  // namespace testing

inline void PrintTo(const ProtectionSettings& s, std::ostream* os) {
  using testing::Exactly;
  *os << "{IOC " << Exactly(s.instOvercurrent) << " after " << s.iocStartDelay << " cycles, LRC "
      << Exactly(s.lockedRotorCurrent) << ", UTC " << Exactly(s.ultimateTripCurrent) << ", stall "
      << s.coldStallTime << " s, \"" << s.lineFrequency << "\" Hz, jam "
      << Exactly(s.jamTripCurrent) << " after " << s.jamStartDelay << "/" << s.jamRunDelay
      << " s, underload " << Exactly(s.underloadTripCurrent) << " after " << s.underloadStartDelay
      << "/" << s.underloadRunDelay << " s}";
}

inline void PrintTo(const CurvePoint& p, std::ostream* os) {
  *os << "{" << testing::Exactly(p.current) << " x FLA at " << testing::Exactly(p.time) << " s}";
}

inline void PrintTo(ScreenMode mode, std::ostream* os) { *os << ModeName(mode); }

}  // namespace ovcurve
