// A run of dots set in a bit-packed row (leftmost dot in the top bit of byte 0), a byte at a
// time: every run from before the row to past its end, over byte edges and inside one byte,
// against the dots set one at a time.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "print/raster_math.h"

namespace ovcurve {
namespace {

TEST(RowDots, ARunSetsJustItsDotsThatLieOnTheRow) {
  constexpr int kBytes = 4;
  for (int from = -10; from <= 8 * kBytes + 10; ++from) {
    for (int to = from - 2; to <= 8 * kBytes + 10; ++to) {
      // Ink already there stays: the run is ORed in.
      std::array<std::uint8_t, kBytes> got{0x00, 0x81, 0x00, 0x10};
      std::array<std::uint8_t, kBytes> want = got;
      SetRowDots(got.data(), kBytes, from, to);
      for (int x = from; x <= to; ++x)
        if (x >= 0 && x < 8 * kBytes)
          want[static_cast<std::size_t>(x / 8)] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
      ASSERT_EQ(got, want) << "dots " << from << " to " << to;
    }
  }
  std::array<std::uint8_t, kBytes> row{};
  SetRowDots(row.data(), kBytes, kNoPosition, 5);
  SetRowDots(row.data(), kBytes, 3, kNoPosition);
  EXPECT_EQ(row, (std::array<std::uint8_t, kBytes>{}));
}

}  // namespace
}  // namespace ovcurve
