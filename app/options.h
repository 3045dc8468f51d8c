#pragma once
// Command-line options of the interactive program (their table: app/program_command_line.h).
#include <optional>
#include <string>

#include "errors/error_or.h"
#include "platform/host/printer_destinations.h"

namespace ovcurve {

struct Options {
  bool headless = false;
  bool keysGiven = false;
  std::string keys;
  std::string keysFile;  // a file (or "-", standard input) holding the keys
  bool keepPdf = false;  // --pdf: every job's pages also in a PRINTnnn.PDF
  std::string screenshot;
  std::string screenText;
  std::string events;
  std::string printer;  // empty: a new PRINTnnn.PRN per job
  double printerTimeoutSeconds =
      kDefaultPrinterTimeoutSeconds;  // 0: wait for the printer as long as it takes
  double clockSeconds = 9 * 3600.0;   // headless clock start, 09:00:00
  bool clockGiven = false;
  bool help = false;
  std::string helpFor;  // --help SUBCOMMAND
  bool version = false;
  // A settings file to open: the program works in its folder and loads it once started.
  std::string settingsFile;
};

// The longest key script --keys-file reads: far beyond any session, and a bound on memory.
constexpr std::size_t kMostKeyScriptBytes = 16u << 20;

// The keys of --keys-file: a regular file or "-" for standard input; the reason when it
// cannot be read or is longer than kMostKeyScriptBytes.
ErrorOr<std::string> ReadKeysFile(const std::string& path);

// "ovcurve 1.0.0 (...)": the program's version and the version its screens show.
std::string VersionText();

// "HH:MM:SS" (two digits each) to seconds since midnight.
std::optional<double> ParseClock(const std::string& text);

// The longest --printer-timeout: a printer that may take more than a day is one the user
// wants waited for, 0.
constexpr int kLongestPrinterTimeout = 24 * 60 * 60;

// Whole or decimal seconds, 0 to kLongestPrinterTimeout.
std::optional<double> ParseTimeout(const std::string& text);

extern const char kUsage[];

// Exit status for a bad command line (the usual one for usage errors); the other statuses of
// a run are in platform/program_end.h.
constexpr int kUsageStatus = 64;

}  // namespace ovcurve
