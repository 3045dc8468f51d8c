#include "app/options.h"

#include <cstdlib>

#include "app/bounded_input.h"
#include "shell/main_screen.h"

namespace ovcurve {

const char kUsage[] =
    "usage: ovcurve [OPTIONS] [SETTINGS.OV1]\n"
    "       ovcurve render IN.PRN|- -o OUT.pdf|OUT.png|-\n"
    "       ovcurve print SETTINGS.OV1 --printer epson|laserjet|ke -o OUT.prn|.pdf|.png|-\n"
    "       ovcurve trip SETTINGS.OV1 [--at LIST]\n"
    "       ovcurve points SETTINGS.OV1 [--format svg]\n"
    "       ovcurve test check SETTINGS.OV1 RESULTS.csv\n"
    "       ovcurve test report --as-found A.OV1 [--results R.csv] -o REPORT.pdf\n"
    "       ovcurve compare ASFOUND.OV1 ASLEFT.OV1 -o REVIEW.pdf\n"
    "       ovcurve show SETTINGS.OV1 [--format json]\n"
    "       ovcurve set SETTINGS.OV1 KEY=VALUE ...\n"
    "       ovcurve study STUDY.toml [--format json]\n"
    "       ovcurve --help SUBCOMMAND   (or ovcurve SUBCOMMAND --help): a subcommand's help\n"
    "Set up the ORVELAN-3X motor protection relay: enter its settings, see and print its\n"
    "time-current protection curve, and keep settings in .OV1 files. trip tells a settings\n"
    "file's expected trip times, points gives its curve as data, test check holds a relay\n"
    "test's measured times against them and test report writes the report to sign,\n"
    "compare draws a review sheet of the settings as found and as left, show and set read\n"
    "and write a file's settings by name, study checks them against a motor study\n"
    "(docs/study.md).\n"
    "\n"
    "A settings file named after the options (as a file manager opens one) is loaded once\n"
    "the program has started, as L loads it; the program then works in the file's folder,\n"
    "where L, S, the printouts and every other name on the command line are taken from.\n"
    "\n"
    "Options (all optional; without them the program opens its window; every option may\n"
    "also be written --option=value):\n"
    "  --headless            no window and no sound; keys come from --keys; virtual clock\n"
    "  --keys KEYS           keys to type (needs --headless): plain characters, {Enter}\n"
    "                        {Esc} {Backspace} {Tab} {F1}..{F12} {Up} {Down} {Left}\n"
    "                        {Right} {Home} {End} {PgUp} {PgDn} {Ins} {Del}, {{ for '{',\n"
    "                        {shot FILE}, {text FILE}, {ahead} before a key to type it ahead\n"
    "  --keys-file FILE      the keys from a file (- for the standard input), up to 16 MiB\n"
    "  --screenshot FILE     PNG of the final screen\n"
    "  --screen-text FILE    the final screen's text, UTF-8\n"
    "  --events FILE         JSON Lines record of beeps, modes, errors, texts, pauses, end\n"
    "  --printer DEST        PATH appends printer bytes to a file or device;\n"
    "                        NAME.pdf or NAME.png writes each job's pages (NAME.pdf,\n"
    "                        NAME-2.pdf, ... for the jobs of one run);\n"
    "                        '|PROGRAM ARGS' pipes each job to a program (no shell);\n"
    "                        cups or cups:QUEUE submits each job's PDF to a CUPS queue;\n"
    "                        default: a new PRINTnnn.PRN per job in the current directory,\n"
    "                        with its pages in PRINTnnn.PDF beside it\n"
    "  --pdf                 also keep each job's pages in a new PRINTnnn.PDF in the\n"
    "                        current directory, whatever the destination\n"
    "  --printer-timeout SECONDS\n"
    "                        how long a printer may take to open or to take a write before\n"
    "                        it counts as not answering (default 30; 0 waits for ever)\n"
    "  --clock HH:MM:SS      start of the virtual clock (needs --headless; default 09:00:00)\n"
    "  -h, --help            this text\n"
    "  --version             the program's version and the version its screens show\n"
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
  // Digits with at most one decimal point: no sign, exponent, blank or "inf".
  int points = 0, digits = 0;
  for (const char c : t) {
    if (c == '.')
      ++points;
    else if (IsDigit(c))
      ++digits;
    else
      return std::nullopt;
  }
  if (digits == 0 || points > 1 || t.size() > 16) return std::nullopt;
  const double v = std::strtod(t.c_str(), nullptr);
  if (!(v >= 0 && v <= kLongestPrinterTimeout)) return std::nullopt;
  return v;
}

std::string VersionText() {
  return std::string("ovcurve ") + OVCURVE_VERSION +
         " (the relay utility's screens: " + kScreenVersion + ")";
}

ErrorOr<std::string> ReadKeysFile(const std::string& path) {
  return ReadBoundedInput(path, kMostKeyScriptBytes);
}

}  // namespace ovcurve
