// Every printout and the settings page run to their end for any settings a file can hold,
// with the same framing of bands and rows; the sanitizer build halts on any undefined step.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <random>

#include "print/print_scale.h"
#include "print/printouts.h"
#include "tests/support/rig.h"

namespace ovcurve {
namespace {

using testing::Rig;

// A seeded source of settings values, drawn partly from pools of edge cases and partly from raw
// random bits. The draws share one generator, so the values depend on the seed and on the order of
// the calls. The sequence of std::mt19937 is fixed by the standard, so a failing run can be
// repeated from its seed and its trace number.
class OddValues {
 public:
  explicit OddValues(unsigned seed) : random_(seed) {}

  float Current() {
    static const float pool[] = {0.0f,
                                 -0.0f,
                                 1e-45f,
                                 1e-40f,
                                 0.1f,
                                 0.11f,
                                 0.85f,
                                 1.0f,
                                 3.0f,
                                 8.0f,
                                 12.0f,
                                 16.0f,
                                 1e10f,
                                 std::numeric_limits<float>::max(),
                                 -1.0f,
                                 -8.0f,
                                 std::numeric_limits<float>::infinity(),
                                 -std::numeric_limits<float>::infinity(),
                                 std::numeric_limits<float>::quiet_NaN()};
    // Any 32-bit pattern is a float of some kind, so this reaches NaNs, subnormals and huge values
    // of either sign that the pool lacks.
    if (Chance(3)) return std::bit_cast<float>(static_cast<std::uint32_t>(random_()));
    return Pick(pool);
  }
  std::int16_t Delay() {
    static const std::int16_t pool[] = {0, 1, -1, 5, 60, 240, 32767, -32768};
    // The cast keeps the low 16 bits, so a draw ending in 0xFFFF becomes -1 and the whole range of
    // the type can turn up.
    if (Chance(3)) return static_cast<std::int16_t>(random_());
    return Pick(pool);
  }
  std::string Frequency() {
    static const char* pool[] = {"60", "50", "", "0", "-5", "1e40", "ab", "\x1b", "0.0001"};
    return Pick(pool);
  }
  float Scale() {
    static const float pool[] = {0.75f,
                                 1.0f,
                                 1.25f,
                                 1.33f,
                                 1.75f,
                                 0.0f,
                                 -1.0f,
                                 0.5f,
                                 2.0f,
                                 1e30f,
                                 std::numeric_limits<float>::quiet_NaN(),
                                 std::numeric_limits<float>::infinity()};
    return Pick(pool);
  }
  // Hundredths of an amp: 100 and 100000 are 1.00 A and 1000.00 A, and the rest includes zero,
  // negatives and both ends of the type.
  std::int32_t Amps() {
    static const std::int32_t pool[] = {100,
                                        100000,
                                        2550,
                                        0,
                                        -1,
                                        1,
                                        std::numeric_limits<std::int32_t>::min(),
                                        std::numeric_limits<std::int32_t>::max()};
    if (Chance(3)) return static_cast<std::int32_t>(random_());
    return Pick(pool);
  }
  // Uses up one draw. `oneIn` must not be 0, as it is the divisor.
  bool Chance(int oneIn) { return random_() % static_cast<unsigned>(oneIn) == 0; }

 private:
  template <typename T, std::size_t N>
  T Pick(const T (&pool)[N]) {
    // N comes from the array's own type, so the index stays inside the pool even when entries are
    // added.
    return pool[random_() % N];
  }
  std::mt19937 random_;
};

// The order of these lines decides which draw lands in which field; moving one changes the later
// runs for the same seed. The printer is left for the caller to set.
void Randomise(OddValues& odd, Rig& rig) {
  ProtectionSettings& s = rig.job.settings;
  s.instOvercurrent = odd.Current();
  s.iocStartDelay = odd.Delay();
  s.lockedRotorCurrent = odd.Current();
  s.ultimateTripCurrent = odd.Current();
  s.coldStallTime = odd.Delay();
  s.lineFrequency = odd.Frequency();
  s.jamTripCurrent = odd.Current();
  s.jamStartDelay = odd.Delay();
  s.jamRunDelay = odd.Delay();
  s.underloadTripCurrent = odd.Current();
  s.underloadStartDelay = odd.Delay();
  s.underloadRunDelay = odd.Delay();
  rig.job.scale = odd.Scale();
  rig.job.fullLoadAmps = odd.Amps();
}

// Bytes up to the end of the last band: 5 of set-up, then for each band a 12-byte label, a 4-byte
// header, q graph bytes and CR LF, or 18 + q. At scale 1, q is 360 and some 360 rows make 360 / 8
// + 1 = 46 bands, so 5 + 46 * 378 = 17393.
std::size_t EpsonLength(float scale) {
  const int q = static_cast<int>(std::nearbyint(scale * 360));
  std::size_t rows = 0;
  // The scale must be positive and finite: a negative or infinite one would keep `a` from ever
  // falling below -200. The rows are counted by repeated float addition, because its rounding
  // decides whether a last row fits.
  const float step = -(1.3888888f / scale);
  for (float a = 300.0f; a >= -200.0f; a += step) ++rows;
  return 5 + (rows / 8 + 1) * static_cast<std::size_t>(18 + q);
}

std::size_t LaserJetRows(float scale) {
  std::size_t rows = 1;  // the bottom frame row
  // At scale 1 the step is two thirds of a unit, so the 500 units give about 750 rows besides the
  // frame row.
  const float step = -(0.6666667f / scale);
  for (float y = 300.0f; y >= -200.0f; y += step) ++rows;
  return rows;
}

TEST(PrintoutProperty, EveryPrintoutCompletesForAnySettings) {
  OddValues odd(20261222);
  for (int run = 0; run < 150; ++run) {
    SCOPED_TRACE(run);
    for (PrinterType type : {PrinterType::EpsonIbm, PrinterType::LaserJet, PrinterType::Ke}) {
      Rig rig;
      Randomise(odd, rig);
      rig.job.printer = type;
      // The job keeps its raw scale, while the expected lengths are worked out from the usable
      // one, so the printout has to make the same replacement itself.
      const float scale = UsablePrintScale(rig.job.scale);
      if (type == PrinterType::EpsonIbm) {
        PrintEpsonCurve(rig.job, rig.sink);
        const std::size_t graph = EpsonLength(scale);
        ASSERT_GT(rig.sink.Bytes().size(), graph);
        EXPECT_EQ(rig.sink.Bytes().substr(graph, 3),
                  "\x1b"
                  "A\x0c");
        EXPECT_EQ(rig.sink.Bytes().back(), '\f');
      } else if (type == PrinterType::LaserJet) {
        PrintLaserJetCurve(rig.job, rig.sink);
        const int w = static_cast<int>(std::nearbyint(scale * 225.0 / 4 + 1));
        // Label, then ESC * b, the byte count's digits and W, 25 zero bytes, the graph bytes and
        // CR LF. The digits are counted because they vary: scale 1 gives w = 57 and "82", scale
        // 1.75 gives w = 99 and "124".
        const std::size_t row =
            12 + 4 + std::to_string(w + 25).size() + 25 + static_cast<std::size_t>(w) + 2;
        const std::size_t setUp = 4 + 5 + 7 + 5 + 5 + 5 + 5;
        const std::size_t graph = setUp + LaserJetRows(scale) * row;
        ASSERT_GT(rig.sink.Bytes().size(), graph);
        EXPECT_EQ(rig.sink.Bytes().substr(graph, 6), "\x1b*rB\r\n");
        EXPECT_TRUE(
            rig.sink.Bytes().ends_with("\x1b"
                                       "E\r\n"));
      } else {
        PrintKeCurve(rig.job, rig.sink);
        // Neither the scale nor a setting enters this length, so the size of the whole job can be
        // checked exactly below.
        const std::size_t graph = 129 + 3 + 86 * 1355;
        ASSERT_GT(rig.sink.Bytes().size(), graph);
        EXPECT_EQ(rig.sink.Bytes().substr(graph, 2),
                  "\x1b"
                  "A");
        EXPECT_EQ(rig.sink.Bytes().size(), graph + 3 + 129 + 63 + 17 + 1);
      }
      // The curve's own printer commands would fail the plain text check if they were still in the
      // sink.
      rig.sink.Clear();
      PrintSettingsPage(rig.job, rig.sink);
      const std::string& page = rig.sink.Bytes();
      EXPECT_TRUE(page.ends_with("\f\r\n"));
      // Plain text only: no byte of a setting becomes a printer command.
      for (std::size_t i = 0; i + 3 < page.size(); ++i) {
        // The loop stops short of the closing form feed, CR and LF. Without the cast, bytes from
        // 128 up would be negative where char is signed and would fail the test.
        const auto c = static_cast<unsigned char>(page[i]);
        ASSERT_TRUE(c >= 32 || c == '\r' || c == '\n') << i;
      }
    }
  }
}

}  // namespace
}  // namespace ovcurve
