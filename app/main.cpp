// ovcurve: the ORVELAN-3X custom protection curve program.
#include <csignal>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/job_pages_printer.h"
#include "app/job_pdf.h"
#include "app/options.h"
#include "app/program_command_line.h"
#include "app/settings_guide.h"
#include "app/start_file.h"
#include "app/subcommand.h"
#include "platform/event_log.h"
#include "platform/headless/headless_machine.h"
#include "platform/headless/png_writer.h"
#include "platform/host/cups_printer.h"
#include "platform/host/disk_file_store.h"
#include "platform/host/event_log_file.h"
#include "platform/host/printer_destinations.h"
#include "platform/program_end.h"
#include "platform/window/window_machine.h"
#include "render/render_output.h"
#include "session/program.h"
#include "shell/command_loop.h"

namespace {

// The printer --printer names, keeping each job's PDF too with --pdf.
std::unique_ptr<ovcurve::PrinterPort> OpenPrinter(const ovcurve::Options& options,
                                                  std::string& problem,
                                                  const ovcurve::JobFileHook& onJobFile) {
  using namespace ovcurve;
  std::string queue;
  // A spooler command line may end in any name; only a path is a pages destination.
  const bool pages = !options.printer.empty() && options.printer[0] != '|' &&
                     OutputFormatFor(options.printer) != OutputFormat::Unknown;
  std::unique_ptr<PrinterPort> printer =
      IsCupsDestination(options.printer, queue)
          ? MakeCupsPrinter(queue, WriteJobPdf, options.printerTimeoutSeconds)
      : pages ? MakeJobPagesPrinter(options.printer, options.printerTimeoutSeconds)
              : OpenPrinterDestination(options.printer, problem, onJobFile,
                                       options.printerTimeoutSeconds);
  // The default job files and a pages destination have their PDFs already.
  if (printer && options.keepPdf && !options.printer.empty() && !pages)
    printer = KeepingJobPdfs(std::move(printer));
  return printer;
}

int RunInteractive(const ovcurve::Options& options) {
  using namespace ovcurve;
  // A file to open: the program works in its folder, as if started there, so that L, S, the
  // job files and every other name on the command line are taken from there.
  std::string startName;
  if (!options.settingsFile.empty()) {
    auto name = EnterSettingsFolder(options.settingsFile);
    if (!name) {
      std::fprintf(stderr, "ovcurve: %s\n", name.Reason().c_str());
      return kUsageStatus;
    }
    startName = *name;
  }
  JsonLinesFile eventFile;
  EventLog events(eventFile);
  if (!options.events.empty()) {
    if (auto opened = eventFile.Open(options.events); !opened) {
      std::fprintf(stderr, "ovcurve: %s\n", opened.Reason().c_str());
      return kUsageStatus;
    }
  }
  std::string problem;
  // Every job file gets a PDF of its pages beside it. A window's user is told where they
  // went (a scripted run knows: it chose the folder).
  const bool tellWhere = !options.headless;
  const JobFileHook onJobFile = [tellWhere](const std::string& path, const std::string& title) {
    std::vector<StreamProblem> found;
    const auto written = WritePdfBeside(path, found, title);
    for (const auto& line : ProblemLines(path, found)) std::fprintf(stderr, "%s\n", line.c_str());
    if (!written) {
      std::fprintf(stderr, "ovcurve: %s\n", written.Reason().c_str());
    } else if (tellWhere) {
      const std::filesystem::path job = std::filesystem::absolute(path);
      std::fprintf(stderr, "ovcurve: printed to %s, its pages in %s\n", job.string().c_str(),
                   std::filesystem::path(PdfPathBeside(job.string())).filename().string().c_str());
    }
  };
  std::unique_ptr<PrinterPort> printer = OpenPrinter(options, problem, onJobFile);
  if (!printer) {
    std::fprintf(stderr, "ovcurve: %s\nTry 'ovcurve --help'.\n", problem.c_str());
    return kUsageStatus;
  }
  std::unique_ptr<Services> machine;
  HeadlessMachine* headless = nullptr;
  if (options.headless) {
    std::string keys = options.keys;
    if (!options.keysFile.empty()) {
      auto read = ReadKeysFile(options.keysFile);
      if (!read) {
        std::fprintf(stderr, "ovcurve: --keys-file: %s\n", read.Reason().c_str());
        return kUsageStatus;
      }
      keys = std::move(*read);
    }
    auto script = ParseKeyScript(keys);
    if (!script) {
      std::fprintf(stderr, "ovcurve: %s\nTry 'ovcurve --help'.\n", script.Reason().c_str());
      return kUsageStatus;
    }
    auto h = std::make_unique<HeadlessMachine>(std::move(*script), options.clockSeconds,
                                               MakeDiskFileStore(), std::move(printer));
    headless = h.get();
    machine = std::move(h);
  } else {
    auto window = OpenWindowMachine(MakeDiskFileStore(), std::move(printer));
    if (!window) {
      if (window.Error().kind == WindowFailure::NoDisplay) {
        std::fprintf(stderr,
                     "ovcurve: cannot open a display (%s); run with --headless to work without "
                     "a window\n",
                     window.Reason().c_str());
      } else {
        std::fprintf(stderr, "ovcurve: cannot open the window: %s\n", window.Reason().c_str());
      }
      return kNoDisplayStatus;
    }
    machine = std::move(*window);
  }
  if (!options.events.empty()) machine->SetEventLog(&events);

  Program program(*machine);
  program.currentFileName = startName;
  program.loadAtStart = !startName.empty();
  const int status = RunUntilEnd(program);
  if (status == kKeysExhaustedStatus)
    std::fprintf(stderr, "ovcurve: the scripted keys ran out while the program waited for a key\n");
  // A run whose requested pictures, texts or record were lost must not look like a clean one.
  bool lost = headless && headless->CaptureFailed();
  const auto tell = [&lost](const ErrorOr<void>& written) {
    if (written) return;
    std::fprintf(stderr, "ovcurve: %s\n", written.Reason().c_str());
    lost = true;
  };
  if (!options.screenshot.empty()) tell(WriteScreenshotPng(machine->Screen(), options.screenshot));
  if (!options.screenText.empty()) tell(WriteScreenText(machine->Screen(), options.screenText));
  if (!options.events.empty()) tell(eventFile.Finish());
  if (lost && status == kCleanEndStatus) return kLostOutputStatus;
  return status;
}

// Tells the problem and the command's help on standard error; the status of a bad command
// line.
int UsageError(const std::string& help, const std::string& problem) {
  std::fprintf(stderr, "ovcurve: %s\n%s", problem.c_str(), help.c_str());
  return ovcurve::kUsageStatus;
}

// Runs the subcommand argv[0] names with its words: its help, its status, or the reason it
// could not do what it was asked on standard error and its trouble status. Anything
// unexpected is trouble too.
int RunNamedSubcommand(int argc, char** argv) {
  using namespace ovcurve;
  const auto command = MakeSubcommand(argv[0]);
  try {
    if (auto parsed = command->Parse(argc, argv); !parsed)
      return UsageError(command->Help(), parsed.Reason());
    if (command->HelpAsked()) {
      std::fputs(command->Help().c_str(), stdout);
      return 0;
    }
    const auto ran = command->Run();
    if (ran) return *ran;
    std::fprintf(stderr, "ovcurve: %s\n", ran.Reason().c_str());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "ovcurve: %s: %s\n", argv[0], e.what());
  } catch (...) {
    std::fprintf(stderr, "ovcurve: %s: an unexpected failure\n", argv[0]);
  }
  return command->TroubleStatus();
}

}  // namespace

int main(int argc, char** argv) {
  // A printer or a record whose reader went away is a failed write the program reports, not
  // the end of the run. Spoolers are started with the default dispositions again.
  std::signal(SIGPIPE, SIG_IGN);
  if (argc > 1 && ovcurve::IsSubcommand(argv[1])) return RunNamedSubcommand(argc - 1, argv + 1);
  auto options = ovcurve::ParseOptions(argc, argv);
  if (!options) {
    std::fprintf(stderr, "ovcurve: %s\nTry 'ovcurve --help'.\n", options.Reason().c_str());
    return ovcurve::kUsageStatus;
  }
  if (options->help && !options->helpFor.empty()) {
    const auto command = ovcurve::MakeSubcommand(options->helpFor);
    if (!command) {
      std::fprintf(stderr, "ovcurve: there is no subcommand '%s'\nTry 'ovcurve --help'.\n",
                   options->helpFor.c_str());
      return ovcurve::kUsageStatus;
    }
    std::fputs(command->Help().c_str(), stdout);
    return 0;
  }
  if (options->help) {
    std::fputs(ovcurve::kUsage, stdout);
    std::fputs(ovcurve::SettingsGuideText().c_str(), stdout);
    return 0;
  }
  if (options->version) {
    std::printf("%s\n", ovcurve::VersionText().c_str());
    return 0;
  }
  return RunInteractive(*options);
}
