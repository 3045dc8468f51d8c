#pragma once
// Printer bytes written as their numbers, and counts of dots or rows that may lie in a range,
// for reading the printouts back.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

namespace ovcurve::testing {

// A count that should lie from `low` to `high`.
inline void ExpectWithin(int count, int low, int high, const char* what) {
  EXPECT_GE(count, low) << what;
  EXPECT_LE(count, high) << what;
}

// Bytes of a text, for comparing printer output with byte values.
inline std::string ByteText(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s += static_cast<char>(b);
  return s;
}

}  // namespace ovcurve::testing
