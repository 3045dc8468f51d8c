#pragma once
// The ten characteristic points of the protection curve, each by the part it plays.
#include <array>
#include <cstddef>
#include <cstdint>

namespace ovcurve {

struct CurvePoint {
  float current = 0;  // multiple of FLA
  float time = 0;     // seconds
  bool operator==(const CurvePoint&) const = default;
};

// In the order the curve model works them out (the relay's documents number them 1 to 10).
enum class CurvePointName : std::uint8_t {
  UltimateTrip,    // 1: the ultimate trip current on the I²t curve
  IocOnThermal,    // 2: the instantaneous overcurrent on the I²t curve
  LockedRotor,     // 3: the locked rotor current at its stall time (the cross)
  IocDelay,        // 4: the instantaneous overcurrent after its start delay
  UnderloadStart,  // 5: the underload start delay
  JamStart,        // 6: the jam start delay
  JamTop,          // 7: the top of the jam line
  UnderloadRun,    // 8: the underload run delay
  JamRun,          // 9: the jam run delay
  UnderloadTop,    // 10: the top of the underload line
};
inline constexpr std::size_t kCurvePointCount = 10;

// One value for each curve point, looked up by the point's name.
template <class T>
struct PerCurvePoint {
  std::array<T, kCurvePointCount> values{};

  T& operator[](CurvePointName name) { return values[static_cast<std::size_t>(name)]; }
  const T& operator[](CurvePointName name) const { return values[static_cast<std::size_t>(name)]; }
  bool operator==(const PerCurvePoint&) const = default;
};

using CurvePoints = PerCurvePoint<CurvePoint>;

}  // namespace ovcurve
