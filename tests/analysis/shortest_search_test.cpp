// The browser build writes its shortest numbers by searching with printf and strtod; here,
// where the C++ library has to_chars, the two must give the same text for every kind of value.
#include "analysis/shortest_search.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace ovcurve {
namespace {

template <typename T>
std::string ByCharconv(T value) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

template <typename T>
std::vector<T> EdgeValues() {
  using L = std::numeric_limits<T>;
  return {T(0),         -T(0),    T(1),      T(-1),        T(0.1),
          T(100000),    T(1e-7),  T(1e22),   T(123456789), T(1e-5),
          T(1e-30),     L::min(), L::max(),  L::lowest(),  L::denorm_min(),
          L::epsilon(), T(9.5),   T(0.3),    T(2.5e-3),    T(1e15),
          T(1e16),      T(1e17),  T(123.456)};
}

// Every bit pattern is as likely as any other, so that every exponent, the subnormals and
// the values beside a power of two (where the gaps on the two sides differ) all come up.
template <typename T, typename Bits>
void ExpectSameAsCharconv(int count) {
  std::mt19937_64 random(20240611);
  std::vector<T> values = EdgeValues<T>();
  for (int i = 0; i < count; ++i) values.push_back(std::bit_cast<T>(static_cast<Bits>(random())));
  // Powers of two and their neighbours, above and below.
  for (int e = -140; e < 127; ++e) {
    const T p = std::ldexp(T(1), e);
    values.insert(values.end(), {p, std::nextafter(p, T(0)), std::nextafter(p, T(1e30))});
  }
  int differing = 0;
  for (const T v : values) {
    if (std::isnan(v)) continue;  // to_chars' NaN text follows the payload; the page has none
    const std::string expected = ByCharconv(v), got = ShortestBySearch(v);
    if (expected != got && ++differing <= 10)
      ADD_FAILURE() << "bits " << std::bit_cast<Bits>(v) << ": to_chars " << expected << ", search "
                    << got;
  }
  EXPECT_EQ(differing, 0);
}

TEST(ShortestSearch, FloatsAsCharconvWritesThem) {
  ExpectSameAsCharconv<float, std::uint32_t>(50000);
}
TEST(ShortestSearch, DoublesAsCharconvWritesThem) {
  ExpectSameAsCharconv<double, std::uint64_t>(50000);
}

TEST(ShortestSearch, InfinitiesAndNaN) {
  EXPECT_EQ(ShortestBySearch(std::numeric_limits<float>::infinity()), "inf");
  EXPECT_EQ(ShortestBySearch(-std::numeric_limits<double>::infinity()), "-inf");
  EXPECT_EQ(ShortestBySearch(std::numeric_limits<double>::quiet_NaN()),
            ByCharconv(std::numeric_limits<double>::quiet_NaN()));
}

}  // namespace
}  // namespace ovcurve
