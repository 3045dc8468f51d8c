// Baselines beside the printouts of print_bench.cpp, in the same run: copying as many bytes
// as each printout sends, and rendering each whole print job (printout and settings page)
// to a PDF file through the virtual printer.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/png_writer_loader.h"
#include "bench/print_settings.h"
#include "print/job_bytes.h"
#include "print/printouts.h"
#include "render/printer_language.h"
#include "render/render_output.h"

namespace ovcurve {
namespace {

enum class Printout { Epson, LaserJet, Ke, SettingsPage };

// The bytes of one printout (or the settings page alone), with the settings print_bench.cpp
// uses: every feature of the curve on the paper, 1.25 inches per decade, 25.50 A.
std::string PrintoutBytes(Printout which, bool withSettingsPage) {
  PrintJob job;
  SetEveryFeatureSettings(job.settings);
  job.fullLoadAmps = 2550;
  job.scale = 1.25f;
  ByteSink sink;
  switch (which) {
    case Printout::Epson: PrintEpsonCurve(job, sink); break;
    case Printout::LaserJet:
      job.printer = PrinterType::LaserJet;
      PrintLaserJetCurve(job, sink);
      break;
    case Printout::Ke:
      job.printer = PrinterType::Ke;
      PrintKeCurve(job, sink);
      break;
    case Printout::SettingsPage: break;
  }
  if (withSettingsPage || which == Printout::SettingsPage) PrintSettingsPage(job, sink);
  return sink.Bytes();
}

void CopyBytes(benchmark::State& state, Printout which) {
  const std::string source = PrintoutBytes(which, false);
  std::vector<char> target(source.size());
  for (auto _ : state) {
    std::memcpy(target.data(), source.data(), source.size());
    benchmark::DoNotOptimize(target.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * static_cast<long long>(source.size()));
  state.counters["bytes"] = static_cast<double>(source.size());
}

void RenderPdf(benchmark::State& state, Printout which) {
  const std::string job = PrintoutBytes(which, true);
  const std::string pdf =
      (std::filesystem::temp_directory_path() / "ovcurve-bench-render.pdf").string();
  for (auto _ : state) {
    const PrintedJob pages = InterpretPrinterStream(job);
    if (auto written = WriteRenderedJob(pages, pdf, 0, OpenPngPages); !written) {
      state.SkipWithError(written.Reason().c_str());
      break;
    }
  }
  std::error_code ignored;
  std::filesystem::remove(pdf, ignored);
  state.counters["job bytes"] = static_cast<double>(job.size());
}

[[maybe_unused]] const bool kRegistered = [] {
  benchmark::RegisterBenchmark("BM_CopyBytes/EpsonCurve/125", CopyBytes, Printout::Epson);
  benchmark::RegisterBenchmark("BM_CopyBytes/LaserJetCurve/125", CopyBytes, Printout::LaserJet);
  benchmark::RegisterBenchmark("BM_CopyBytes/KeCurve", CopyBytes, Printout::Ke);
  benchmark::RegisterBenchmark("BM_CopyBytes/SettingsPage", CopyBytes, Printout::SettingsPage);
  benchmark::RegisterBenchmark("BM_RenderPdf/EpsonJob", RenderPdf, Printout::Epson)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("BM_RenderPdf/LaserJetJob", RenderPdf, Printout::LaserJet)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("BM_RenderPdf/KeJob", RenderPdf, Printout::Ke)
      ->Unit(benchmark::kMillisecond);
  return true;
}();

}  // namespace
}  // namespace ovcurve
