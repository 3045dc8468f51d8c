// Time to build each printout, into a sink that only counts the bytes.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/print_settings.h"
#include "print/job_bytes.h"
#include "print/printouts.h"

namespace ovcurve {
namespace {

class CountingSink final : public PrinterSink {
 public:
  void Write(std::string_view bytes) override { count += static_cast<long long>(bytes.size()); }
  long long count = 0;
};

struct Bench {
  Bench() {
    SetEveryFeatureSettings(job.settings);
    job.fullLoadAmps = 2550;
  }
  PrintJob job;
  CountingSink printer;
};

void Finish(benchmark::State& state, const Bench& b) {
  state.SetBytesProcessed(b.printer.count);
  state.counters["bytes per printout"] =
      static_cast<double>(b.printer.count) / static_cast<double>(state.iterations());
}

void BM_EpsonCurve(benchmark::State& state) {
  Bench b;
  b.job.scale = static_cast<float>(state.range(0)) / 100.0f;
  for (auto _ : state) PrintEpsonCurve(b.job, b.printer);
  Finish(state, b);
}
BENCHMARK(BM_EpsonCurve)->Arg(75)->Arg(125)->Arg(175);

void BM_LaserJetCurve(benchmark::State& state) {
  Bench b;
  b.job.scale = static_cast<float>(state.range(0)) / 100.0f;
  for (auto _ : state) PrintLaserJetCurve(b.job, b.printer);
  Finish(state, b);
}
BENCHMARK(BM_LaserJetCurve)->Arg(75)->Arg(125)->Arg(175);

void BM_KeCurve(benchmark::State& state) {
  Bench b;
  for (auto _ : state) PrintKeCurve(b.job, b.printer);
  Finish(state, b);
}
BENCHMARK(BM_KeCurve);

void BM_SettingsPage(benchmark::State& state) {
  Bench b;
  for (auto _ : state) PrintSettingsPage(b.job, b.printer);
  Finish(state, b);
}
BENCHMARK(BM_SettingsPage);

}  // namespace
}  // namespace ovcurve

BENCHMARK_MAIN();
