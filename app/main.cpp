// ovcurve: the ORVELAN-3X custom protection curve program.
#include <csignal>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/console_text.h"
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

// Tells a bad command line of the program and where its help is: the status for it.
int TellUsage(const std::string& problem) {
  ovcurve::Tell(problem);
  std::fputs("Try 'ovcurve --help'.\n", stderr);
  return ovcurve::kUsageStatus;
}

// The printer --printer names, keeping each job's PDF too with --pdf.
ovcurve::ErrorOr<std::unique_ptr<ovcurve::PrinterPort>> OpenPrinter(
    const ovcurve::Options& options, const ovcurve::JobFileHook& onJobFile) {
  using namespace ovcurve;
  std::string queue;
  // A spooler command line may end in any name; only a path is a pages destination.
  const bool pages = !options.printer.empty() && options.printer[0] != '|' &&
                     OutputFormatFor(options.printer) != OutputFormat::Unknown;
  std::unique_ptr<PrinterPort> printer;
  if (IsCupsDestination(options.printer, queue)) {
    printer = MakeCupsPrinter(queue, WriteJobPdf, options.printerTimeoutSeconds);
  } else if (pages) {
    printer = MakeJobPagesPrinter(options.printer, options.printerTimeoutSeconds);
  } else {
    auto opened = OpenPrinterDestination(options.printer, onJobFile, options.printerTimeoutSeconds);
    if (!opened) return Failure(opened.Reason());
    printer = *std::move(opened);
  }
  // The default job files and a pages destination have their PDFs already.
  if (options.keepPdf && !options.printer.empty() && !pages)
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
      Tell(name.Reason());
      return kUsageStatus;
    }
    startName = *name;
  }
  JsonLinesFile eventFile;
  EventLog events(eventFile);
  if (!options.events.empty()) {
    if (auto opened = eventFile.Open(options.events); !opened) {
      Tell(opened.Reason());
      return kUsageStatus;
    }
  }
  // Every job file gets a PDF of its pages beside it. A window's user is told where they
  // went (a scripted run knows: it chose the folder).
  const bool tellWhere = !options.headless;
  const JobFileHook onJobFile = [tellWhere](const std::string& path, const std::string& title) {
    std::vector<StreamProblem> found;
    const auto written = WritePdfBeside(path, found, title);
    TellProblems(path, found);
    if (!written) {
      Tell(written.Reason());
    } else if (tellWhere) {
      const std::filesystem::path job = std::filesystem::absolute(path);
      Tell("printed to " + job.string() + ", its pages in " +
           std::filesystem::path(PdfPathBeside(job.string())).filename().string());
    }
  };
  auto opened = OpenPrinter(options, onJobFile);
  if (!opened) return TellUsage(opened.Reason());
  std::unique_ptr<PrinterPort> printer = *std::move(opened);
  std::unique_ptr<Services> machine;
  HeadlessMachine* headless = nullptr;
  if (options.headless) {
    std::string keys = options.keys;
    if (!options.keysFile.empty()) {
      auto read = ReadKeysFile(options.keysFile);
      if (!read) {
        Tell("--keys-file: " + read.Reason());
        return kUsageStatus;
      }
      keys = std::move(*read);
    }
    auto script = ParseKeyScript(keys);
    if (!script) {
      return TellUsage(script.Reason());
    }
    auto h = std::make_unique<HeadlessMachine>(std::move(*script), options.clockSeconds,
                                               MakeDiskFileStore(), std::move(printer));
    headless = h.get();
    machine = std::move(h);
  } else {
    auto window = OpenWindowMachine(MakeDiskFileStore(), std::move(printer));
    if (!window) {
      if (window.Error().kind == WindowFailure::NoDisplay) {
        Tell("cannot open a display (" + window.Reason() +
             "); run with --headless to work without a window");
      } else {
        Tell("cannot open the window: " + window.Reason());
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
    Tell("the scripted keys ran out while the program waited for a key");
  // A run whose requested pictures, texts or record were lost must not look like a clean one.
  bool lost = headless && headless->CaptureFailed();
  const auto tell = [&lost](const ErrorOr<void>& written) {
    if (written) return;
    Tell(written.Reason());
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
  ovcurve::Tell(problem);
  std::fputs(help.c_str(), stderr);
  return ovcurve::kUsageStatus;
}

// A help or version text asked for, on the standard output: 0, or `troubleStatus` with the
// reason when it could not be written, so that a script never takes a lost text for one read.
int ShowText(const std::string& text, int troubleStatus) {
  if (auto written = ovcurve::WriteStandardText(text); !written) {
    ovcurve::Tell(written.Reason());
    return troubleStatus;
  }
  return 0;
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
    if (command->HelpAsked()) return ShowText(command->Help(), command->TroubleStatus());
    const auto ran = command->Run();
    if (ran) return *ran;
    Tell(ran.Reason());
  } catch (const std::exception& e) {
    Tell(std::string(argv[0]) + ": " + e.what());
  } catch (...) {
    Tell(std::string(argv[0]) + ": an unexpected failure");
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
  if (!options) return TellUsage(options.Reason());
  if (options->help && !options->helpFor.empty()) {
    const auto command = ovcurve::MakeSubcommand(options->helpFor);
    if (!command) return TellUsage("there is no subcommand '" + options->helpFor + "'");
    return ShowText(command->Help(), command->TroubleStatus());
  }
  if (options->help)
    return ShowText(ovcurve::kUsage + ovcurve::SettingsGuideText(), ovcurve::kFatalErrorStatus);
  if (options->version) return ShowText(ovcurve::VersionText() + "\n", ovcurve::kFatalErrorStatus);
  return RunInteractive(*options);
}
