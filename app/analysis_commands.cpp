#include "app/analysis_commands.h"

#include <sys/stat.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "analysis/curve_data.h"
#include "analysis/curve_features.h"
#include "analysis/settings_check.h"
#include "analysis/trip_report.h"
#include "analysis/trip_times.h"
#include "app/argument_cursor.h"
#include "app/batch_commands.h"
#include "app/review_sheet_loader.h"
#include "app/whole_file.h"
#include "exact/single_precision.h"
#include "model/display_mode.h"
#include "model/graph_geometry.h"
#include "render/render_output.h"
#include "review/review_sheet.h"
#include "shell/print_fields.h"

namespace ovcurve {
namespace {

// The most currents one --at list may hold; a test plan is a few dozen.
constexpr std::size_t kMostCurrents = 1000;
// Bounds of the numbers a command line may give for currents and transformer ratings, so
// that every result stays a finite single-precision number.
constexpr double kLeastNumber = 1e-3, kMostNumber = 1e6;

const char kTripUsage[] =
    "usage: ovcurve trip SETTINGS.OV1 [--at LIST] [--fla AMPS] [--ct PRIMARY:SECONDARY]\n"
    "                    [--phase running|starting] [--format text|csv|json] [-o FILE]\n"
    "  The expected trip time of each element (thermal, ioc, jam, underload) and the first\n"
    "  to trip, at each current of LIST (comma-separated multiples of FLA, or amperes with\n"
    "  --fla). Without --at, a test plan that proves every element. --ct adds the current\n"
    "  to inject at the transformer's secondary (needs --fla). Jam and underload time with\n"
    "  their run delays, or their start delays with --phase starting. Without -o, or with\n"
    "  -o -, the standard output. Exit status 0, 1 when the file cannot be read or used or\n"
    "  the output not written, 64 for a bad command line.\n";

const char kPointsUsage[] =
    "usage: ovcurve points SETTINGS.OV1 [--fla AMPS] [--format csv|json|svg] [-o FILE]\n"
    "  The drawn curve as data: the trip curve's verticals and sampled thermal segment, the\n"
    "  markers, the jam and underload bands; in multiples of FLA or amperes (--fla). svg is\n"
    "  a log-log plot with the screen's decades and grid. Without -o, or with -o -, the\n"
    "  standard output. Exit status 0, 1 when the file cannot be read or used or the output\n"
    "  not written, 64 for a bad command line.\n";

const char kCompareUsage[] =
    "usage: ovcurve compare ASFOUND.OV1 ASLEFT.OV1 -o OUT.pdf|OUT.png|- [--scale 1.25]\n"
    "                       [--fla AMPS]\n"
    "  One US Letter review sheet: both curves on a true-scale log-log graph (--scale inches\n"
    "  per decade, 0.75 to 1.75), the twelve settings side by side with the changed ones\n"
    "  marked, the files and a line to sign; -o - writes the PDF to the standard output.\n"
    "  Exit status 0 when the settings are the same, 1 when they differ, 2 on trouble, 64\n"
    "  for a bad command line.\n";

// A whole text that is a finite number, nothing else.
std::optional<double> ParseNumber(const std::string& text) {
  if (text.empty() || std::isspace(static_cast<unsigned char>(text[0]))) return std::nullopt;
  char* end = nullptr;
  errno = 0;
  const double v = std::strtod(text.c_str(), &end);
  if (*end != '\0' || errno == ERANGE || !std::isfinite(v)) return std::nullopt;
  return v;
}

std::optional<double> ParseBounded(const std::string& text) {
  const auto v = ParseNumber(text);
  if (!v || !(*v >= kLeastNumber && *v <= kMostNumber)) return std::nullopt;
  return v;
}

// The motor's full load amps, within the range the print dialog takes.
std::optional<double> ParseFullLoadAmps(const std::string& text) {
  const auto v = ParseNumber(text);
  if (!v || *v * 100 < kFullLoadAmpsField.lowest || *v * 100 > kFullLoadAmpsField.highest)
    return std::nullopt;
  return v;
}

std::optional<std::vector<double>> ParseList(const std::string& text) {
  std::vector<double> values;
  std::size_t at = 0;
  for (;;) {
    const std::size_t comma = text.find(',', at);
    const auto v = ParseBounded(text.substr(at, comma == std::string::npos ? comma : comma - at));
    if (!v || values.size() == kMostCurrents) return std::nullopt;
    values.push_back(*v);
    if (comma == std::string::npos) return values;
    at = comma + 1;
  }
}

// The ratio of a current transformer, "PRIMARY:SECONDARY", as secondary over primary.
std::optional<double> ParseTransformer(const std::string& text) {
  const auto colon = text.find(':');
  if (colon == std::string::npos) return std::nullopt;
  const auto primary = ParseBounded(text.substr(0, colon));
  const auto secondary = ParseBounded(text.substr(colon + 1));
  if (!primary || !secondary) return std::nullopt;
  return *secondary / *primary;
}

// The file's settings when the trip arithmetic can use them; otherwise the reason on the
// standard error and nothing.
std::optional<ProtectionSettings> LoadUsable(std::string& path) {
  std::string problem;
  bool unreadable = false;
  auto settings = ReadSettingsArgument(path, problem, unreadable);
  if (settings) {
    problem = UnusableSettingsReason(*settings);
    if (!problem.empty()) problem = path + ": " + problem;
  }
  if (!problem.empty()) {
    std::fprintf(stderr, "ovcurve: %s; nothing was written\n", problem.c_str());
    return std::nullopt;
  }
  return settings;
}

// The text to standard output, or whole into a file.
bool Deliver(const std::string& text, const std::string& out) {
  std::string problem;
  if (out.empty() || out == "-" ? WriteStandardOutput(text, problem)
                                : WriteWholeFile(out, text, problem))
    return true;
  std::fprintf(stderr, "ovcurve: %s\n", problem.c_str());
  return false;
}

// The options the three subcommands share; each takes those it names.
struct Request {
  std::vector<std::string> files;
  std::string out, format;
  std::optional<double> fullLoadAmps, ctRatio;
  std::optional<std::vector<double>> at;
  MotorPhase phase = MotorPhase::Running;
  float scale = 1.25f;
};

// Parses argv into `r`; a usage error's status, 0 for --help (after printing it), or -1 to
// go on.
int ParseRequest(int argc, char** argv, const char* usage, const std::string& accepted,
                 Request& r) {
  ArgumentCursor words(argc, argv);
  while (words.Next()) {
    const std::string arg = words.Word();
    if (arg == "-h" || arg == "--help") {
      std::fputs(usage, stdout);
      return 0;
    }
    if (words.IsOption() && accepted.find(" " + arg + " ") == std::string::npos)
      return UsageError(usage, "unknown option " + arg);
    if (!words.IsOption()) {
      r.files.push_back(arg);
      continue;
    }
    // Every option of these subcommands takes a value.
    const auto given = words.Value();
    if (!given) return UsageError(usage, arg + " needs a value");
    const std::string v = *given;
    if (arg == "-o" || arg == "--output") {
      r.out = v;
    } else if (arg == "--format") {
      r.format = v;
    } else if (arg == "--fla") {
      r.fullLoadAmps = ParseFullLoadAmps(v);
      if (!r.fullLoadAmps)
        return UsageError(usage, "--fla takes 1.00 to 1000.00 amperes, not " + v);
    } else if (arg == "--ct") {
      r.ctRatio = ParseTransformer(v);
      if (!r.ctRatio)
        return UsageError(usage,
                          "--ct takes PRIMARY:SECONDARY amperes (100:5), each 0.001 to "
                          "1000000, not " +
                              v);
    } else if (arg == "--at") {
      r.at = ParseList(v);
      if (!r.at)
        return UsageError(usage,
                          "--at takes up to 1000 numbers from 0.001 to 1000000 separated "
                          "by commas, not " +
                              v);
    } else if (arg == "--phase") {
      if (v == "running")
        r.phase = MotorPhase::Running;
      else if (v == "starting")
        r.phase = MotorPhase::Starting;
      else
        return UsageError(usage, "--phase takes running or starting, not " + v);
    } else if (arg == "--scale") {
      const auto s = ParseNumber(v);
      if (!s || *s * 100 < kScaleField.lowest || *s * 100 > kScaleField.highest)
        return UsageError(usage, "--scale takes 0.75 to 1.75 inches per decade, not " + v);
      r.scale = static_cast<float>(*s);
    }
  }
  return -1;
}

std::string ModifiedText(const std::string& path) {
  struct stat st {};
  std::tm utc{};
  if (::stat(path.c_str(), &st) != 0 || !::gmtime_r(&st.st_mtime, &utc)) return "unknown";
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S UTC", &utc);
  return text;
}

}  // namespace

int RunTripCommand(int argc, char** argv) {
  Request r;
  r.format = "text";
  const int parsed =
      ParseRequest(argc, argv, kTripUsage, " --at --fla --ct --phase --format -o --output ", r);
  if (parsed >= 0) return parsed;
  if (r.files.size() != 1)
    return UsageError(kTripUsage,
                      r.files.empty() ? "no settings file" : "more than one settings file");
  if (r.format != "text" && r.format != "csv" && r.format != "json")
    return UsageError(kTripUsage, "--format takes text, csv or json, not " + r.format);
  if (r.ctRatio && !r.fullLoadAmps)
    return UsageError(kTripUsage, "--ct needs --fla: the secondary current follows the amperes");
  const auto settings = LoadUsable(r.files[0]);
  if (!settings) return 1;

  // With --fla the list is in amperes; the plan is in multiples of FLA either way.
  const bool inAmps = r.at && r.fullLoadAmps;
  std::vector<TripRow> rows;
  for (double v : r.at ? *r.at : StandardTestPlan(*settings)) {
    const double multiple = inAmps ? v / *r.fullLoadAmps : v;
    TripRow row{TripAt(*settings, r.phase, ToSingle(multiple)), std::nullopt, std::nullopt};
    if (r.fullLoadAmps) row.amps = ToSingle(inAmps ? v : multiple * *r.fullLoadAmps);
    if (row.amps && r.ctRatio) row.secondary = ToSingle(*row.amps * *r.ctRatio);
    rows.push_back(row);
  }
  const std::string heading =
      r.files[0] + (r.phase == MotorPhase::Running
                        ? ": motor running (jam and underload run delays)\n"
                        : ": motor starting (jam and underload start delays)\n");
  const std::string text = r.format == "csv"    ? TripCsv(rows)
                           : r.format == "json" ? TripJson(rows)
                                                : heading + TripTable(rows);
  return Deliver(text, r.out) ? 0 : 1;
}

int RunPointsCommand(int argc, char** argv) {
  Request r;
  r.format = "csv";
  const int parsed = ParseRequest(argc, argv, kPointsUsage, " --fla --format -o --output ", r);
  if (parsed >= 0) return parsed;
  if (r.files.size() != 1)
    return UsageError(kPointsUsage,
                      r.files.empty() ? "no settings file" : "more than one settings file");
  if (r.format != "csv" && r.format != "json" && r.format != "svg")
    return UsageError(kPointsUsage, "--format takes csv, json or svg, not " + r.format);
  const auto settings = LoadUsable(r.files[0]);
  if (!settings) return 1;
  const CurrentUnit unit{r.fullLoadAmps};
  std::string text;
  if (r.format == "svg") {
    // The screen's own graph, up to its top edge.
    const float top = GraphTopTime(DisplayModeFor(ScreenMode::Vga));
    text = CurveSvg(CurveFeatures(*settings, top), unit, r.files[0]);
  } else {
    const auto features = CurveFeatures(*settings, kPrintoutTopTime);
    text = r.format == "json" ? CurveJson(features, unit) : CurveCsv(features, unit);
  }
  return Deliver(text, r.out) ? 0 : 1;
}

int RunCompareCommand(int argc, char** argv) {
  Request r;
  const int parsed = ParseRequest(argc, argv, kCompareUsage, " --scale --fla -o --output ", r);
  if (parsed >= 0) return parsed;
  if (r.files.size() != 2)
    return UsageError(kCompareUsage, "two settings files are needed: as found, then as left");
  if (r.out.empty()) return UsageError(kCompareUsage, "no output file (-o OUT.pdf or -o OUT.png)");
  // The standard output gets the PDF, the one format that needs no name.
  const OutputFormat format = r.out == "-" ? OutputFormat::Pdf : OutputFormatFor(r.out);
  if (format == OutputFormat::Unknown)
    return UsageError(kCompareUsage, "the output name must end in .pdf or .png: " + r.out);

  ReviewSheet sheet;
  sheet.scale = r.scale;
  sheet.fullLoadAmps = r.fullLoadAmps;
  ReviewFile* sides[] = {&sheet.asFound, &sheet.asLeft};
  for (int i = 0; i < 2; ++i) {
    const auto settings = LoadUsable(r.files[static_cast<std::size_t>(i)]);
    if (!settings) return kCompareTroubleStatus;
    sides[i]->name = r.files[static_cast<std::size_t>(i)];
    sides[i]->modified = ModifiedText(sides[i]->name);
    sides[i]->settings = *settings;
  }
  std::string problem;
  const SheetFormat sheetFormat = format == OutputFormat::Pdf ? SheetFormat::Pdf : SheetFormat::Png;
  const bool written = WriteWholeOutput(
      r.out, ".pdf",
      [&](const std::string& temporary, std::string& why) {
        auto drawn = WriteReviewSheet(sheet, sheetFormat, temporary);
        if (drawn) return true;
        why = drawn.Reason();
        // The drawing names the file it was given; the user knows the output by its own name.
        const std::string shown = r.out == "-" ? "the standard output" : r.out;
        for (auto at = why.find(temporary); at != std::string::npos;
             at = why.find(temporary, at + shown.size()))
          why.replace(at, temporary.size(), shown);
        return false;
      },
      problem);
  if (!written) {
    std::fprintf(stderr, "ovcurve: %s\n", problem.c_str());
    return kCompareTroubleStatus;
  }
  return sheet.asFound.settings == sheet.asLeft.settings ? 0 : 1;
}

}  // namespace ovcurve
