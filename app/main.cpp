// ovcurve: the ORVELAN-3X custom protection curve program.
#include <csignal>
#include <cstdio>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "app/analysis_commands.h"
#include "app/batch_commands.h"
#include "app/options.h"
#include "platform/event_log.h"
#include "platform/headless/headless_machine.h"
#include "platform/headless/png_writer.h"
#include "platform/program_end.h"
#include "app/job_pdf.h"
#include "platform/host/cups_printer.h"
#include "platform/host/disk_file_store.h"
#include "platform/host/event_log_file.h"
#include "platform/host/printer_destinations.h"
#include "platform/window/window_machine.h"
#include "render/render_output.h"
#include "shell/command_loop.h"
#include "state/program.h"

namespace {

int RunInteractive(const ovcurve::Options& options) {
  using namespace ovcurve;
  JsonLinesFile eventFile;
  EventLog events(eventFile);
  if (!options.events.empty() && eventFile.Open(options.events) != 0) {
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
  std::string queue;
  std::unique_ptr<PrinterPort> printer =
      IsCupsDestination(options.printer, queue)
          ? MakeCupsPrinter(queue, WriteJobPdf)
          : OpenPrinterDestination(options.printer, problem, onJobFile,
                                   options.printerTimeoutSeconds);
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
    WindowFailure failure = WindowFailure::NoDisplay;
    machine = OpenWindowMachine(MakeDiskFileStore(), std::move(printer), problem, failure);
    if (!machine) {
      if (failure == WindowFailure::NoDisplay) {
        std::fprintf(stderr,
                     "ovcurve: cannot open a display (%s); run with --headless to work without "
                     "a window\n",
                     problem.c_str());
      } else {
        std::fprintf(stderr, "ovcurve: cannot open the window: %s\n", problem.c_str());
      }
      return kNoDisplayStatus;
    }
  }
  if (!options.events.empty()) machine->SetEventLog(&events);

  Program program(*machine);
  const int status = RunUntilEnd(program);
  if (status == kKeysExhaustedStatus)
    std::fprintf(stderr, "ovcurve: the scripted keys ran out while the program waited for a key\n");
  // A run whose requested pictures, texts or record were lost must not look like a clean one.
  bool lost = headless && headless->CaptureFailed();
  if (!options.screenshot.empty() && !WriteScreenshotPng(machine->Screen(), options.screenshot)) {
    std::fprintf(stderr, "ovcurve: cannot write %s\n", options.screenshot.c_str());
    lost = true;
  }
  if (!options.screenText.empty() && !WriteScreenText(machine->Screen(), options.screenText)) {
    std::fprintf(stderr, "ovcurve: cannot write %s\n", options.screenText.c_str());
    lost = true;
  }
  if (!options.events.empty() && !eventFile.Finish()) {
    std::fprintf(stderr, "ovcurve: cannot write the event record %s\n", options.events.c_str());
    lost = true;
  }
  if (lost && status == kCleanEndStatus) return kLostOutputStatus;
  return status;
}

// Runs a subcommand; anything it did not foresee is a message and a failed run, never an
// abort.
// Runs a subcommand; anything unexpected becomes a message and `failed`.
int RunSubcommand(int (*command)(int, char**), int argc, char** argv,
                  int failed = ovcurve::kFatalErrorStatus) {
  try {
    return command(argc, argv);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "ovcurve: %s: %s\n", argv[0], e.what());
  } catch (...) {
    std::fprintf(stderr, "ovcurve: %s: an unexpected failure\n", argv[0]);
  }
  return failed;
}

}  // namespace

int main(int argc, char** argv) {
  // A printer or a record whose reader went away is a failed write the program reports, not
  // the end of the run. Spoolers are started with the default dispositions again.
  std::signal(SIGPIPE, SIG_IGN);
  if (argc > 1 && std::string(argv[1]) == "render")
    return RunSubcommand(ovcurve::RunRenderCommand, argc - 1, argv + 1);
  if (argc > 1 && std::string(argv[1]) == "print")
    return RunSubcommand(ovcurve::RunPrintCommand, argc - 1, argv + 1);
  if (argc > 1 && std::string(argv[1]) == "trip")
    return RunSubcommand(ovcurve::RunTripCommand, argc - 1, argv + 1);
  if (argc > 1 && std::string(argv[1]) == "points")
    return RunSubcommand(ovcurve::RunPointsCommand, argc - 1, argv + 1);
  if (argc > 1 && std::string(argv[1]) == "compare")
    return RunSubcommand(ovcurve::RunCompareCommand, argc - 1, argv + 1, ovcurve::kCompareTroubleStatus);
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
