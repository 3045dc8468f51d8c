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

#include "curve/curve_model.h"
#include "platform/headless/headless_machine.h"
#include "platform/memory_printer.h"
#include "print/printouts.h"
#include "shell/error_trap.h"
#include "render/printer_language.h"
#include "render/render_output.h"
#include "bench/print_settings.h"
#include "platform/host/disk_file_store.h"

namespace ovcurve {
namespace {

enum class Printout { Epson, LaserJet, Ke, SettingsPage };

// The bytes of one printout (or the settings page alone), with the settings print_bench.cpp
// uses: every feature of the curve on the paper, 1.25 inches per decade, 25.50 A.
std::string PrintoutBytes(Printout which, bool withSettingsPage) {
  auto* printer = new MemoryPrinter;
  HeadlessMachine machine({}, 0.0, MakeDiskFileStore(), std::unique_ptr<PrinterPort>(printer));
  Program p(machine);
  SetEveryFeatureSettings(p.settings);
  InstallErrorTrap(p);
  ComputeCurvePoints(p.settings, 634.0f, p.curvePoints);
  p.fullLoadAmps = 2550;
  p.printScale = 1.25f;
  switch (which) {
    case Printout::Epson: p.printerType = "1"; PrintEpsonCurve(p); break;
    case Printout::LaserJet: p.printerType = "2"; PrintLaserJetCurve(p); break;
    case Printout::Ke: p.printerType = "3"; PrintKeCurve(p, p.fullLoadAmps); break;
    case Printout::SettingsPage: p.printerType = "1"; break;
  }
  if (withSettingsPage || which == Printout::SettingsPage) PrintSettingsPage(p);
  return printer->Bytes();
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
    std::vector<std::string> written;
    std::string problem;
    if (!WriteRenderedJob(pages, pdf, 0, written, problem)) {
      state.SkipWithError(problem.c_str());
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
