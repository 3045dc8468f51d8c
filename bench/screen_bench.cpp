// A full redraw of the main screen (clear, main screen, graph frame, curve) and the answer to
// one key on it, in each mode, beside the baseline of filling the whole framebuffer once in the
// same mode. What a person could notice is a frame late: 1 ms is far inside one.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/headless/headless_machine.h"
#include "platform/host/disk_file_store.h"
#include "platform/memory_printer.h"
#include "shell/command_loop.h"
#include "shell/edit_setting.h"
#include "shell/error_trap.h"
#include "shell/video_mode.h"

namespace ovcurve {
namespace {

struct Screen {
  explicit Screen(ScreenMode mode)
      : machine({}, 9 * 3600.0, MakeDiskFileStore(), std::make_unique<MemoryPrinter>()),
        p(machine) {
    EnterScreenMode(p, mode);
    SetDefaultSettings(p.settings);
    InstallErrorTrap(p);
  }
  HeadlessMachine machine;
  Program p;
};

const ScreenMode kModes[] = {ScreenMode::Vga, ScreenMode::Ega, ScreenMode::Cga};

void BM_FramebufferFill(benchmark::State& state) {
  Screen s(kModes[state.range(0)]);
  const int w = s.machine.Screen().Width(), h = s.machine.Screen().Height();
  int color = 1;
  for (auto _ : state) {
    s.p.io.FillBox(0, 0, w - 1, h - 1, color);
    color = color % 15 + 1;
    benchmark::DoNotOptimize(s.machine.Screen().Pixels().data());
  }
  state.SetItemsProcessed(state.iterations() * w * h);
}
BENCHMARK(BM_FramebufferFill)->ArgName("mode")->DenseRange(0, 2);

void BM_FullRedraw(benchmark::State& state) {
  Screen s(kModes[state.range(0)]);
  for (auto _ : state) {
    FullRedraw(s.p);
    benchmark::DoNotOptimize(s.machine.Screen().Pixels().data());
  }
}
BENCHMARK(BM_FullRedraw)->ArgName("mode")->DenseRange(0, 2);

// A redraw after loading other settings: the same, with the locked rotor current (which moves
// the whole curve and one number of the panel) changed between redraws, so that nothing kept
// from the redraw before holds for the curve.
void BM_FullRedrawNewSettings(benchmark::State& state) {
  Screen s(kModes[state.range(0)]);
  const float start = s.p.settings.lockedRotorCurrent;
  bool other = false;
  for (auto _ : state) {
    other = !other;
    s.p.settings.lockedRotorCurrent = other ? start + 0.5f : start;
    FullRedraw(s.p);
    benchmark::DoNotOptimize(s.machine.Screen().Pixels().data());
  }
}
BENCHMARK(BM_FullRedrawNewSettings)->ArgName("mode")->DenseRange(0, 2);

// The key 6 on the main screen: the frequency changes, and its value, the graph's frame and
// grid and the curve for the new settings are drawn again. The restore after an edit draws
// the same graph with the title block's four lines.
void BM_FrequencyKey(benchmark::State& state) {
  Screen s(kModes[state.range(0)]);
  FullRedraw(s.p);
  for (auto _ : state) {
    ToggleFrequency(s.p);
    benchmark::DoNotOptimize(s.machine.Screen().Pixels().data());
  }
}
BENCHMARK(BM_FrequencyKey)->ArgName("mode")->DenseRange(0, 2);

}  // namespace
}  // namespace ovcurve

BENCHMARK_MAIN();
