// ovcurve: the ORVELAN-3X custom protection curve program.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/batch_commands.h"
#include "app/options.h"
#include "platform/event_log.h"
#include "platform/headless/headless_machine.h"
#include "platform/headless/png_writer.h"
#include "platform/host/disk_file_store.h"
#include "platform/host/printer_destinations.h"
#include "platform/window/window_machine.h"
#include "render/render_output.h"
#include "shell/command_loop.h"
#include "state/program.h"

namespace {

int RunInteractive(const ovcurve::Options& options) {
  using namespace ovcurve;
  EventLog events;
  if (!options.events.empty() && !events.Open(options.events)) {
    std::fprintf(stderr, "ovcurve: cannot write the event record %s\n", options.events.c_str());
    return kUsageStatus;
  }
  std::string problem;
  // Every job file gets a PDF of its pages beside it.
  const JobFileHook onJobFile = [](const std::string& path) {
    std::vector<StreamProblem> found;
    std::string failure;
    const bool written = WritePdfBeside(path, found, failure);
    for (const auto& line : ProblemLines(path, found)) std::fprintf(stderr, "%s\n", line.c_str());
    if (!written) std::fprintf(stderr, "ovcurve: %s\n", failure.c_str());
  };
  auto printer = OpenPrinterDestination(options.printer, problem, onJobFile);
  if (!printer) {
    std::fprintf(stderr, "ovcurve: %s\nTry 'ovcurve --help'.\n", problem.c_str());
    return kUsageStatus;
  }
  std::unique_ptr<Services> machine;
  HeadlessMachine* headless = nullptr;
  if (options.headless) {
    auto script = ParseKeyScript(options.keys, problem);
    if (!script) {
      std::fprintf(stderr, "ovcurve: %s\nTry 'ovcurve --help'.\n", problem.c_str());
      return kUsageStatus;
    }
    auto h = std::make_unique<HeadlessMachine>(std::move(*script), options.clockSeconds,
                                               MakeDiskFileStore(), std::move(printer));
    headless = h.get();
    machine = std::move(h);
  } else {
    if (options.keysGiven)
      std::fprintf(stderr, "ovcurve: --keys is read only with --headless; ignoring it\n");
    if (options.clockGiven)
      std::fprintf(stderr, "ovcurve: --clock is read only with --headless; ignoring it\n");
    machine = OpenWindowMachine(MakeDiskFileStore(), std::move(printer), problem);
    if (!machine) {
      std::fprintf(stderr,
                   "ovcurve: cannot open a display (%s); run with --headless to work without "
                   "a window\n",
                   problem.c_str());
      return 2;
    }
  }
  if (events.IsOpen()) machine->SetEventLog(&events);

  Program program(*machine);
  const int status = RunUntilEnd(program);
  if (status == 3)
    std::fprintf(stderr, "ovcurve: the scripted keys ran out while the program waited for a key\n");
  // A run whose requested pictures or texts were lost must not look like a clean one.
  bool lost = headless && headless->CaptureFailed();
  if (!options.screenshot.empty() && !WriteScreenshotPng(machine->Screen(), options.screenshot)) {
    std::fprintf(stderr, "ovcurve: cannot write %s\n", options.screenshot.c_str());
    lost = true;
  }
  if (!options.screenText.empty() && !WriteScreenText(machine->Screen(), options.screenText)) {
    std::fprintf(stderr, "ovcurve: cannot write %s\n", options.screenText.c_str());
    lost = true;
  }
  if (lost && status == 0) return kLostOutputStatus;
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::string(argv[1]) == "render") return ovcurve::RunRenderCommand(argc - 1, argv + 1);
  if (argc > 1 && std::string(argv[1]) == "print") return ovcurve::RunPrintCommand(argc - 1, argv + 1);
  std::string problem;
  auto options = ovcurve::ParseOptions(argc, argv, problem);
  if (!options) {
    std::fprintf(stderr, "ovcurve: %s\nTry 'ovcurve --help'.\n", problem.c_str());
    return ovcurve::kUsageStatus;
  }
  if (options->help) {
    std::fputs(ovcurve::kUsage, stdout);
    return 0;
  }
  if (options->version) {
    std::printf("ovcurve %s\n", OVCURVE_VERSION);
    return 0;
  }
  return RunInteractive(*options);
}
