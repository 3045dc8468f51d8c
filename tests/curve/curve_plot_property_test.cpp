// Settings from a file can be anything. Whatever they are, the model and the plot must run
// without a trap and keep the curve inside the graph's columns and above its bottom edge.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <random>

#include "curve/curve_plot.h"
#include "curve/graph_frame.h"
#include "model/curve_model.h"
#include "shell/main_screen.h"
#include "tests/support/rig.h"
#include "tests/support/settings_ranges.h"

namespace ovcurve {
namespace {

using testing::Rig;

class SettingsSource {
 public:
  explicit SettingsSource(unsigned seed) : random_(seed) {}

  // A current: an extreme, any bit pattern at all, or a value entry could give.
  float Current(float low, float high) {
    constexpr float kInf = std::numeric_limits<float>::infinity();
    constexpr float kMax = std::numeric_limits<float>::max();
    static constexpr float kExtremes[] = {
        0.0f,   -0.0f,  -1.0f,  0.1f,  0.11f,
        1e-45f, 1e-38f, 1e-10f, 1e10f, 1e30f,
        kMax,   -kMax,  kInf,   -kInf, std::numeric_limits<float>::quiet_NaN()};
    switch (Pick(3)) {
      case 0: return kExtremes[Pick(std::size(kExtremes))];
      case 1: return std::bit_cast<float>(static_cast<std::uint32_t>(random_()));
      default: return std::uniform_real_distribution<float>(low, high)(random_);
    }
  }

  std::int16_t Whole(int low, int high) {
    static constexpr std::int16_t kExtremes[] = {0, 1, -1, 2, 10000, INT16_MAX, INT16_MIN};
    switch (Pick(3)) {
      case 0: return kExtremes[Pick(std::size(kExtremes))];
      case 1: return static_cast<std::int16_t>(random_() & 0xFFFF);
      default:
        return static_cast<std::int16_t>(std::uniform_int_distribution<int>(low, high)(random_));
    }
  }

  std::string Frequency() {
    static const char* kTexts[] = {"60",    "50",     "",     "0",     "-50", "ab",   "1e39",
                                   "1e-39", "0.0001", "1000", "99999", "6",   "1e400"};
    return kTexts[Pick(std::size(kTexts))];
  }

  ProtectionSettings Settings() { return testing::DrawSettings(*this); }

  float Time() { return Current(0.001f, 2000); }

 private:
  std::size_t Pick(std::size_t n) {
    return std::uniform_int_distribution<std::size_t>(0, n - 1)(random_);
  }
  std::mt19937 random_;
};

// Lit pixels outside the graph's inner columns, or below its bottom edge.
int PixelsOutsideTheGraph(const Rig& s) {
  const DisplayMode& d = s.p.displayMode;
  const Framebuffer& fb = s.Screen();
  int outside = 0;
  for (int y = 0; y < fb.Height(); ++y)
    for (int x = 0; x < fb.Width(); ++x) {
      const bool allowed = x > d.graphLeft && x < d.graphLeft + d.graphWidth && y <= d.graphBottom;
      if (!allowed && fb.Pixel(x, y)) ++outside;
    }
  return outside;
}

TEST(CurvePlotProperty, AnySettingsStayInsideTheGraph) {
  SettingsSource source(20261222);
  for (ScreenMode mode : {ScreenMode::Vga, ScreenMode::Ega, ScreenMode::Cga}) {
    Rig s(mode);
    for (int i = 0; i < 300; ++i) {
      s.p.settings = source.Settings();
      s.p.io.ClearScreen();
      DrawProtectionCurve(s.p);
      ASSERT_EQ(PixelsOutsideTheGraph(s), 0) << ModeName(mode) << " case " << i;

      // The printouts' use of the model, at their own top time.
      CurvePoints printed;
      const float k = ComputeCurvePoints(s.p.settings, 1000.0f, printed);
      for (int j = 0; j < 4; ++j) (void)TripCurrentAt(k, printed, source.Time());

      // And the whole screen, as the command loop redraws it.
      s.p.io.ClearScreen();
      DrawMainScreen(s.p);
      DrawGraphFrame(s.p);
      DrawProtectionCurve(s.p);
    }
  }
}

TEST(CurvePlotProperty, KnownTroublemakers) {
  constexpr float kInf = std::numeric_limits<float>::infinity();
  const struct {
    const char* what;
    void (*change)(ProtectionSettings&);
  } cases[] = {
      {"everything zero", [](ProtectionSettings& s) { s = ProtectionSettings{}; }},
      {"no stall time", [](ProtectionSettings& s) { s.coldStallTime = 0; }},
      {"negative stall time", [](ProtectionSettings& s) { s.coldStallTime = -15; }},
      {"frequency not a number", [](ProtectionSettings& s) { s.lineFrequency = "??"; }},
      {"overcurrent delay far below the graph",
       [](ProtectionSettings& s) { s.lineFrequency = "1e30"; }},
      {"huge locked rotor current", [](ProtectionSettings& s) { s.lockedRotorCurrent = 3e38f; }},
      {"infinite currents",
       [](ProtectionSettings& s) {
         s.instOvercurrent = s.ultimateTripCurrent = s.jamTripCurrent = kInf;
       }},
      {"NaN currents",
       [](ProtectionSettings& s) {
         s.lockedRotorCurrent = s.underloadTripCurrent = std::numeric_limits<float>::quiet_NaN();
       }},
      {"negative underload", [](ProtectionSettings& s) { s.underloadTripCurrent = -0.5f; }},
      {"huge delays",
       [](ProtectionSettings& s) {
         s.jamStartDelay = s.jamRunDelay = s.underloadStartDelay = INT16_MAX;
         s.iocStartDelay = INT16_MAX;
       }},
      {"jam below the graph", [](ProtectionSettings& s) { s.jamTripCurrent = 1e-30f; }},
  };
  for (ScreenMode mode : {ScreenMode::Vga, ScreenMode::Ega, ScreenMode::Cga}) {
    for (const auto& c : cases) {
      Rig s(mode);
      c.change(s.p.settings);
      DrawProtectionCurve(s.p);
      EXPECT_EQ(PixelsOutsideTheGraph(s), 0) << ModeName(mode) << ": " << c.what;
      DrawMainScreen(s.p);
      DrawGraphFrame(s.p);
      DrawProtectionCurve(s.p);
    }
  }
}

TEST(CurvePlotProperty, NoGeometryDrawsNoCurve) {
  Rig s(ScreenMode::Vga);
  s.p.displayMode = DisplayMode{};
  DrawGraphFrame(s.p);
  s.p.io.ClearScreen();
  DrawProtectionCurve(s.p);
  for (std::uint8_t c : s.Screen().Pixels()) ASSERT_EQ(c, 0);
}

}  // namespace
}  // namespace ovcurve
