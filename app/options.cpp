#include "app/options.h"

#include <cstdlib>
#include <string_view>

namespace ovcurve {

const char kUsage[] =
    "Usage: ovcurve [OPTIONS]\n"
    "       ovcurve render IN.PRN -o OUT.pdf|OUT.png     (ovcurve render --help)\n"
    "       ovcurve print SETTINGS.OV1 --printer epson|laserjet|ke -o OUT.prn|.pdf|.png\n"
    "                                                    (ovcurve print --help)\n"
    "       ovcurve trip SETTINGS.OV1 [--at LIST]        (ovcurve trip --help)\n"
    "       ovcurve points SETTINGS.OV1 [--format svg]   (ovcurve points --help)\n"
    "       ovcurve compare ASFOUND.OV1 ASLEFT.OV1 -o REVIEW.pdf  (ovcurve compare --help)\n"
    "Set up the ORVELAN-3X motor protection relay: enter its settings, see and print its\n"
    "time-current protection curve, and keep settings in .OV1 files. trip tells a settings\n"
    "file's expected trip times, points gives its curve as data, compare draws a review\n"
    "sheet of the settings as found and as left.\n"
    "\n"
    "Options (all optional; without them the program opens its window):\n"
    "  --headless            no window and no sound; keys come from --keys; virtual clock\n"
    "  --keys KEYS           keys to type: plain characters, {Enter} {Esc} {Backspace} {Tab}\n"
    "                        {F1}..{F12} {Up} {Down} {Left} {Right} {Home} {End} {PgUp}\n"
    "                        {PgDn} {Ins} {Del}, {{ for '{', {shot FILE}, {text FILE},\n"
    "                        {ahead} before a key to type it ahead\n"
    "  --screenshot FILE     PNG of the final screen\n"
    "  --screen-text FILE    the final screen's text, UTF-8\n"
    "  --events FILE         JSON Lines record of beeps, modes, errors, texts, pauses, end\n"
    "  --printer DEST        PATH appends printer bytes to a file or device;\n"
    "                        '|PROGRAM ARGS' pipes each job to a program (no shell);\n"
    "                        default: a new PRINTnnn.PRN per job in the current directory,\n"
    "                        with its pages in PRINTnnn.PDF beside it\n"
    "  --printer-timeout SECONDS\n"
    "                        how long a printer may take to open or to take a write before\n"
    "                        it counts as not answering (default 30; 0 waits for ever)\n"
    "  --clock HH:MM:SS      start of the virtual clock (headless; default 09:00:00)\n"
    "  --help                this text\n"
    "  --version             the program's version\n"
    "\n"
    "Exit status: 0 after X, Esc or Quit; 1 after a fatal run-time error; 2 when no display\n"
    "can be opened; 3 when the scripted keys ran out; 4 when a run that ended well could not\n"
    "write a screenshot, screen text or event record it was asked for; 64 for a bad command\n"
    "line.\n";

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::optional<double> ParseClock(const std::string& t) {
  if (t.size() != 8 || t[2] != ':' || t[5] != ':') return std::nullopt;
  int parts[3] = {};
  for (int k = 0; k < 3; ++k) {
    const char tens = t[3 * k], ones = t[3 * k + 1];
    if (!IsDigit(tens) || !IsDigit(ones)) return std::nullopt;
    parts[k] = (tens - '0') * 10 + (ones - '0');
  }
  const int h = parts[0], m = parts[1], s = parts[2];
  if (h > 23 || m > 59 || s > 59) return std::nullopt;
  return h * 3600.0 + m * 60.0 + s;
}

std::optional<double> ParseTimeout(const std::string& t) {
  // Digits with at most one decimal point: no sign, exponent, blank or "inf". A printer
  // that may take more than a day is one the user wants waited for: 0.
  constexpr double kLongest = 24 * 60 * 60;
  int points = 0, digits = 0;
  for (const char c : t) {
    if (c == '.') ++points;
    else if (IsDigit(c)) ++digits;
    else return std::nullopt;
  }
  if (digits == 0 || points > 1 || t.size() > 16) return std::nullopt;
  const double v = std::strtod(t.c_str(), nullptr);
  if (!(v >= 0 && v <= kLongest)) return std::nullopt;
  return v;
}

std::optional<Options> ParseOptions(int argc, char** argv, std::string& problem) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) {
        problem = std::string(a) + " needs a value";
        return false;
      }
      out = argv[++i];
      return true;
    };
    std::string v;
    if (a == "--headless") o.headless = true;
    else if (a == "--help" || a == "-h") o.help = true;
    else if (a == "--version") o.version = true;
    else if (a == "--keys") {
      if (!value(o.keys)) return std::nullopt;
      o.keysGiven = true;
    } else if (a == "--screenshot") {
      if (!value(o.screenshot)) return std::nullopt;
    } else if (a == "--screen-text") {
      if (!value(o.screenText)) return std::nullopt;
    } else if (a == "--events") {
      if (!value(o.events)) return std::nullopt;
    } else if (a == "--printer") {
      if (!value(o.printer)) return std::nullopt;
      if (o.printer.empty()) {
        problem = "--printer needs a destination";
        return std::nullopt;
      }
    } else if (a == "--printer-timeout") {
      if (!value(v)) return std::nullopt;
      const auto timeout = ParseTimeout(v);
      if (!timeout) {
        problem = "--printer-timeout wants seconds, 0 to 86400, not '" + v + "'";
        return std::nullopt;
      }
      o.printerTimeoutSeconds = *timeout;
    } else if (a == "--clock") {
      if (!value(v)) return std::nullopt;
      auto c = ParseClock(v);
      if (!c) {
        problem = "--clock wants HH:MM:SS, not '" + v + "'";
        return std::nullopt;
      }
      o.clockSeconds = *c;
      o.clockGiven = true;
    } else if (a == "render" || a == "print" || a == "trip" || a == "points" || a == "compare") {
      problem = "'" + std::string(a) + "' must come first: ovcurve " + std::string(a) + " ...";
      return std::nullopt;
    } else {
      problem = "unknown option '" + std::string(a) + "'";
      return std::nullopt;
    }
  }
  return o;
}

}  // namespace ovcurve
