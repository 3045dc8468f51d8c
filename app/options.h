#pragma once
// Command-line options of the interactive program.
#include <optional>
#include <string>

namespace ovcurve {

struct Options {
  bool headless = false;
  bool keysGiven = false;
  std::string keys;
  std::string screenshot;
  std::string screenText;
  std::string events;
  std::string printer;        // empty: a new PRINTnnn.PRN per job
  double clockSeconds = 9 * 3600.0;  // headless clock start, 09:00:00
  bool clockGiven = false;
  bool help = false;
  bool version = false;
};

// Parses argv; on a bad option returns nothing and sets `problem`.
std::optional<Options> ParseOptions(int argc, char** argv, std::string& problem);

// "HH:MM:SS" to seconds since midnight.
std::optional<double> ParseClock(const std::string& text);

extern const char kUsage[];

// Exit status when the window cannot be opened (no display, or its module is missing).
constexpr int kNoWindowStatus = 2;
// Exit status for a bad command line.
constexpr int kUsageStatus = 64;
// Exit status of a run that ended well but could not write a screenshot or screen text.
constexpr int kLostOutputStatus = 4;

}  // namespace ovcurve
