// The screen curve with any settings a file can bring, in all three modes. Nothing may be
// asked of the screen outside it, and the curve may touch only the graph's columns, from
// the top of the screen down to the plotting area's bottom edge, in its two colours.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "curve/curve_plot.h"
#include "fuzz/fuzz_settings.h"

namespace {

using namespace ovcurve;

[[noreturn]] void Fail(const char* what, int x = -1, int y = -1) {
  std::fprintf(stderr, "curve plot: %s (%d, %d)\n", what, x, y);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 200) return -1;  // the settings take well under 100 bytes
  fuzz::FuzzBytes in(data, size);
  // One program per mode for the whole run. The plot reads nothing off the screen, so it is
  // drawn on a cleared one: every lit pixel afterwards is the curve's.
  static fuzz::FuzzProgram runs[3] = {fuzz::FuzzProgram(ScreenMode::Vga),
                                      fuzz::FuzzProgram(ScreenMode::Ega),
                                      fuzz::FuzzProgram(ScreenMode::Cga)};
  fuzz::FuzzProgram& run = runs[in.Byte() % 3];
  Program& p = run.p;
  p.settings = in.Settings();
  p.io.ClearScreen();
  const Framebuffer& screen = run.machine.Screen();
  // The cleared screen, kept for the whole run: VGA's is the largest of the three.
  static const std::vector<std::uint8_t> kCleared(runs[0].machine.Screen().Pixels().size(), 0);
  if (kCleared.size() < screen.Pixels().size()) Fail("a screen larger than VGA's");
  const std::vector<std::uint8_t>& before = kCleared;
  const long long offScreenBefore = screen.OffScreenAttempts();

  DrawProtectionCurve(p);

  if (screen.OffScreenAttempts() != offScreenBefore)
    Fail("a pixel outside the screen was asked for");
  // Row by row with memcmp, so that the check costs little beside the plot itself.
  const DisplayMode& d = p.displayMode;
  const std::vector<std::uint8_t>& after = screen.Pixels();
  const int w = screen.Width();
  const int left = std::clamp(d.graphLeft + 1, 0, w);
  const int right = std::clamp(d.graphLeft + d.graphWidth, left, w);  // one past the last
  for (int y = 0; y < screen.Height(); ++y) {
    const std::uint8_t* was = before.data() + static_cast<std::size_t>(y) * w;
    const std::uint8_t* now = after.data() + static_cast<std::size_t>(y) * w;
    if (std::memcmp(was, now, w) == 0) continue;
    if (y > d.graphBottom) Fail("the curve drew below the plotting area", -1, y);
    if (std::memcmp(was, now, left) != 0 || std::memcmp(was + right, now + right, w - right) != 0)
      Fail("the curve drew outside the graph's columns", -1, y);
    if (!d.useColor) continue;
    for (int x = left; x < right; ++x)
      if (now[x] != was[x] && now[x] != 10 && now[x] != 15) Fail("a colour not the curve's", x, y);
  }
  return 0;
}
