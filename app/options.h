#pragma once
// Command-line options of the interactive program.
#include <optional>
#include <string>

#include "platform/host/printer_destinations.h"

namespace ovcurve {

struct Options {
  bool headless = false;
  bool keysGiven = false;
  std::string keys;
  std::string screenshot;
  std::string screenText;
  std::string events;
  std::string printer;        // empty: a new PRINTnnn.PRN per job
  double printerTimeoutSeconds = kDefaultPrinterTimeoutSeconds;  // 0: wait for the printer as long as it takes
  double clockSeconds = 9 * 3600.0;  // headless clock start, 09:00:00
  bool clockGiven = false;
  bool help = false;
  bool version = false;
};

// Parses argv; on a bad option returns nothing and sets `problem`.
std::optional<Options> ParseOptions(int argc, char** argv, std::string& problem);

// "HH:MM:SS" (two digits each) to seconds since midnight.
std::optional<double> ParseClock(const std::string& text);

// Whole or decimal seconds, 0 to a day.
std::optional<double> ParseTimeout(const std::string& text);

extern const char kUsage[];

// Exit status for a bad command line (the usual one for usage errors); the other statuses of
// a run are in platform/program_end.h.
constexpr int kUsageStatus = 64;

}  // namespace ovcurve
