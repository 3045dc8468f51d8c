// Time to build and send each printout, to a printer that only counts the bytes.
#include <benchmark/benchmark.h>

#include <memory>

#include "curve/curve_model.h"
#include "platform/headless/headless_machine.h"
#include "print/printouts.h"
#include "shell/error_trap.h"
#include "bench/print_settings.h"
#include "platform/host/disk_file_store.h"

namespace ovcurve {
namespace {

class CountingPrinter final : public PrinterPort {
 public:
  int Write(std::string_view bytes) override {
    count += static_cast<long long>(bytes.size());
    return 0;
  }
  long long count = 0;
};

struct Bench {
  Bench() : printer(new CountingPrinter),
            machine({}, 0.0, MakeDiskFileStore(), std::unique_ptr<PrinterPort>(printer)),
            p(machine) {
    SetEveryFeatureSettings(p.settings);
    InstallErrorTrap(p);
    ComputeCurvePoints(p.settings, 634.0f, p.curvePoints);
    p.fullLoadAmps = 2550;
  }
  CountingPrinter* printer;
  HeadlessMachine machine;
  Program p;
};

void Finish(benchmark::State& state, const Bench& b) {
  state.SetBytesProcessed(b.printer->count);
  state.counters["bytes per printout"] =
      static_cast<double>(b.printer->count) / static_cast<double>(state.iterations());
}

void BM_EpsonCurve(benchmark::State& state) {
  Bench b;
  b.p.printScale = static_cast<float>(state.range(0)) / 100.0f;
  for (auto _ : state) PrintEpsonCurve(b.p);
  Finish(state, b);
}
BENCHMARK(BM_EpsonCurve)->Arg(75)->Arg(125)->Arg(175);

void BM_LaserJetCurve(benchmark::State& state) {
  Bench b;
  b.p.printScale = static_cast<float>(state.range(0)) / 100.0f;
  for (auto _ : state) PrintLaserJetCurve(b.p);
  Finish(state, b);
}
BENCHMARK(BM_LaserJetCurve)->Arg(75)->Arg(125)->Arg(175);

void BM_KeCurve(benchmark::State& state) {
  Bench b;
  for (auto _ : state) PrintKeCurve(b.p, b.p.fullLoadAmps);
  Finish(state, b);
}
BENCHMARK(BM_KeCurve);

void BM_SettingsPage(benchmark::State& state) {
  Bench b;
  for (auto _ : state) PrintSettingsPage(b.p);
  Finish(state, b);
}
BENCHMARK(BM_SettingsPage);

}  // namespace
}  // namespace ovcurve

BENCHMARK_MAIN();
