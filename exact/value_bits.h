#pragma once
// A value's bits, for memos that must tell apart what compares equal but shows apart (-0 and
// 0) and match what compares unequal to itself (a NaN). Through memcpy: the browser build's
// C++ library has no std::bit_cast.
#include <cstdint>
#include <cstring>

namespace ovcurve {

inline std::uint32_t ValueBits(float value) {
  std::uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

inline std::uint64_t ValueBits(double value) {
  std::uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

}  // namespace ovcurve
