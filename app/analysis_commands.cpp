#include "app/analysis_commands.h"

#include <sys/stat.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "analysis/curve_data.h"
#include "analysis/curve_features.h"
#include "analysis/relay_test.h"
#include "analysis/settings_check.h"
#include "analysis/test_results.h"
#include "analysis/trip_curve.h"
#include "analysis/trip_report.h"
#include "analysis/trip_times.h"
#include "app/bounded_input.h"
#include "app/console_text.h"
#include "app/settings_argument.h"
#include "app/shared_options.h"
#include "app/sheet_output.h"
#include "app/test_report_command.h"
#include "app/whole_file.h"
#include "model/display_mode.h"
#include "model/graph_geometry.h"
#include "model/print_job.h"
#include "model/settings_table.h"
#include "render/render_output.h"
#include "review/drawing/sheet_drawing.h"
#include "review/review_sheet.h"

namespace ovcurve {
namespace {

// The most currents one --at list may hold; a test plan is a few dozen.
constexpr std::size_t kMostCurrents = 1000;
// The bounds of a transformer's ratings, those of every given current.
constexpr const char* kNumberRange = kGivenNumberRange;

const char kTripUsage[] =
    "usage: ovcurve trip SETTINGS.OV1 [--at LIST] [--fla AMPS] [--ct PRIMARY:SECONDARY]\n"
    "                    [--phase running|starting] [--tolerance [ELEMENT=]P%,Tms]...\n"
    "                    [--format text|csv|json] [-o FILE]\n"
    "  The expected trip time of each element (thermal, ioc, jam, underload), the first to\n"
    "  trip and the band of times that passes, at each current of LIST: comma-separated,\n"
    "  each 2 or 2x (multiples of FLA), 480A (primary amperes, needs --fla) or 8As\n"
    "  (secondary amperes, needs --ct). Without --at, a test plan that proves every element.\n"
    "  --fla AMPS (0.01 to 100000) adds the amperes, --ct the current to inject at the\n"
    "  transformer's secondary (needs --fla). --tolerance P%,Tms (default 5%,40ms, the\n"
    "  larger of the two) for every element, or ELEMENT=P%,Tms for one, repeated. Jam and\n"
    "  underload time with their run delays, or their start delays with --phase starting.\n"
    "  csv is a results template: the measured column is left to fill in. Without -o (or\n"
    "  --output), or with -o -, the standard output. Exit status 0, 1 when the file cannot\n"
    "  be read or used or the output not written, 64 for a bad command line.\n";

const char kPointsUsage[] =
    "usage: ovcurve points SETTINGS.OV1 [--fla AMPS] [--ct PRIMARY:SECONDARY]\n"
    "                      [--format csv|json|svg|table|opendss] [-o FILE]\n"
    "  The drawn curve as data: the trip curve's verticals and sampled thermal segment, the\n"
    "  markers, the jam and underload bands; in multiples of FLA or amperes (--fla AMPS,\n"
    "  0.01 to 100000). svg is a log-log plot with the screen's decades and grid. table is\n"
    "  the running motor's trip curve as a current-time table for test sets and\n"
    "  coordination software (needs --fla; secondary amperes with --ct), opendss an OpenDSS\n"
    "  TCC_Curve in multiples of FLA. Without -o (or --output), or with -o -, the standard\n"
    "  output. Exit status 0, 1 when the file cannot be read or used or the output not\n"
    "  written, 64 for a bad command line.\n";

const char kTestUsage[] =
    "usage: ovcurve test check SETTINGS.OV1 RESULTS.csv [--fla AMPS] [--ct PRIMARY:SECONDARY]\n"
    "                          [--phase running|starting] [--tolerance [ELEMENT=]P%,Tms]...\n"
    "                          [--format text|csv|json] [-o FILE]\n"
    "       ovcurve test report --as-found A.OV1 [--as-left B.OV1] [--results R.csv]\n"
    "                           [--study S.toml] [--paper letter|a4] [--fla AMPS]\n"
    "                           [--ct PRIMARY:SECONDARY] [--phase running|starting]\n"
    "                           [--tolerance [ELEMENT=]P%,Tms]... -o REPORT.pdf\n"
    "  check: each shot of a relay test's results (one a line: the current, 2x, 480A or 8As\n"
    "  as for trip, the measured seconds, empty or none for no trip, - for not tested, an\n"
    "  optional name and note; a header line allowed, so trip's CSV filled in serves) against\n"
    "  the expected trip and its band: the error in percent and pass, fail or not tested.\n"
    "  Give the --fla, --ct, --tolerance and --phase of the plan. Without -o (or --output),\n"
    "  or with -o -, the standard output.\n"
    "  report: the signed test report as a PDF (US Letter, or --paper a4): title block, the\n"
    "  settings as found and as left with the changes marked, the shots with their verdicts\n"
    "  (held to the settings as left when given), the curve in amperes with its tolerance\n"
    "  band and the measured points, lines to sign. Without --results, the plan as a form\n"
    "  to fill in by hand. The motor's full load amps and transformer from --fla and --ct,\n"
    "  else from the --study file. -o - writes the PDF to the standard output.\n"
    "  Exit status 0 when every shot passes (and for a report without results), 3 when one\n"
    "  fails or was not tested, 1 when a file cannot be read or used or the output not\n"
    "  written, 64 for a bad command line.\n";

const std::string kCompareUsage =
    "usage: ovcurve compare ASFOUND.OV1 ASLEFT.OV1 -o OUT.pdf|OUT.png|- [--scale 1.25]\n"
    "                       [--fla AMPS]\n"
    "  One US Letter review sheet: both curves on a true-scale log-log graph (--scale inches\n"
    "  per decade, " +
    RangeText(kScaleField) +
    "), the twelve settings side by side with the changed ones\n"
    "  marked, the files and a line to sign; -o - (or --output -) writes the PDF to the\n"
    "  standard output. Exit status 0 when the settings are the same, 1 when they differ, 2\n"
    "  on trouble, 64 for a bad command line.\n";

ErrorOr<std::vector<GivenCurrent>> ParseList(const std::string& text) {
  std::vector<GivenCurrent> values;
  std::size_t at = 0;
  for (;;) {
    const std::size_t comma = text.find(',', at);
    const auto v =
        ParseGivenCurrent(text.substr(at, comma == std::string::npos ? comma : comma - at));
    if (values.size() == kMostCurrents)
      return Failure("--at takes up to " + std::to_string(kMostCurrents) + " currents");
    if (!v) return Failure("--at takes currents separated by commas: " + v.Reason());
    values.push_back(*v);
    if (comma == std::string::npos) return values;
    at = comma + 1;
  }
}

// The ratio of a current transformer, "PRIMARY:SECONDARY".
ErrorOr<MotorScale> ParseTransformer(const std::string& text) {
  MotorScale ratio;
  if (!ParseTransformerRatio(text, ratio))
    return Failure(std::string("--ct takes PRIMARY:SECONDARY amperes (100:5), each ") +
                   kNumberRange + ", not " + text);
  return ratio;
}

// --ct PRIMARY:SECONDARY into the scale.
CLI::Option* TransformerOption(CommandLine& line, MotorScale& scale) {
  return line.Ranged("--ct", "a value", kNumberRange, ParseTransformer, [&scale](MotorScale ct) {
    scale.primaryAmps = ct.primaryAmps;
    scale.secondaryAmps = ct.secondaryAmps;
  });
}

CLI::Option* PhaseOption(CommandLine& line, MotorPhase& phase) {
  return WordOption(line, "--phase",
                    {{"running", MotorPhase::Running}, {"starting", MotorPhase::Starting}}, phase);
}

// --tolerance [ELEMENT=]P%,Tms, repeated, each applied over the ones before.
CLI::Option* ToleranceOption(CommandLine& line, Tolerances& tolerances) {
  return line.Ranged(
      "--tolerance", "a value", "P%,Tms",
      [&tolerances](const std::string& text) -> ErrorOr<Tolerances> {
        Tolerances next = tolerances;
        if (auto applied = ApplyTolerance(text, next); !applied)
          return Failure("--tolerance: " + applied.Reason());
        return next;
      },
      [&tolerances](Tolerances t) { tolerances = t; });
}

// The file's settings when the trip arithmetic can use them (`path` gaining the extension
// of the name found); otherwise the reason.
ErrorOr<ProtectionSettings> LoadUsable(std::string& path) {
  constexpr const char* kNothing = "; nothing was written";
  const auto bytes = ReadSettingsBytes(path);
  if (!bytes) return Failure(bytes.Reason() + kNothing);
  auto settings = DecodeSettingsBytes(path, *bytes);
  if (!settings) return Failure(settings.Reason() + kNothing);
  if (const std::string unusable = UnusableSettingsReason(*settings); !unusable.empty())
    return Failure(path + ": " + unusable + kNothing);
  return settings;
}

std::string ModifiedText(const std::string& path) {
  struct stat st {};
  std::tm utc{};
  if (::stat(path.c_str(), &st) != 0 || !::gmtime_r(&st.st_mtime, &utc)) return "unknown";
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S UTC", &utc);
  return text;
}

// trip and points: one settings file and what is made of it, its currents in multiples of FLA
// or in amperes (--fla), in one of a few formats (--format, the first the default), written
// to -o or to the standard output.
class DataCommand : public Subcommand {
 public:
  ErrorOr<int> Run() const final {
    std::string path = files_[0];
    const auto settings = LoadUsable(path);
    if (!settings) return Failure(settings.Reason());
    const std::string text = Made(*settings, path);
    if (auto written = WriteOutput(out_.empty() ? "-" : out_, text); !written)
      return Failure(written.Reason());
    return 0;
  }

 protected:
  DataCommand(const std::string& name, std::string help, const std::vector<std::string>& formats)
      : Subcommand(name, std::move(help)), format_(formats.front()) {
    Words("SETTINGS.OV1", files_);
    MotorAmpsOption(*this, [this](double amps) { scale_.fullLoadAmps = amps; });
    std::vector<std::pair<std::string, std::string>> words;
    for (const auto& format : formats) words.emplace_back(format, format);
    WordOption(*this, "--format", std::move(words), format_);
    OutputOption(*this, out_, "a value");
    HelpFlag();
  }

  // What the command makes of the settings of `path`, in format_.
  virtual std::string Made(const ProtectionSettings& settings, const std::string& path) const = 0;

  ErrorOr<void> Check() override {
    if (files_.size() != 1)
      return Failure(files_.empty() ? "no settings file" : "more than one settings file");
    return {};
  }

  MotorScale scale_;
  std::string format_;

 private:
  std::vector<std::string> files_;
  std::string out_;
};

class TripCommand final : public DataCommand {
 public:
  TripCommand() : DataCommand("trip", kTripUsage, {"text", "csv", "json"}) {
    Ranged("--at", "a value", "2x|480A|8As", ParseList,
           [this](std::vector<GivenCurrent> currents) { at_ = std::move(currents); });
    TransformerOption(*this, scale_);
    PhaseOption(*this, phase_);
    ToleranceOption(*this, tolerances_);
  }

 private:
  std::string Made(const ProtectionSettings& settings, const std::string& path) const override {
    std::vector<PlannedShot> shots;
    if (at_) {
      for (const GivenCurrent& given : *at_) shots.push_back({*MultipleOf(given, scale_), ""});
    } else {
      shots = TestPlan(settings, phase_);
    }
    const double window = NoTripWindow(settings, phase_, tolerances_);
    const auto rows = TripRows(settings, phase_, scale_, tolerances_, shots);
    if (format_ == "csv") return TripCsv(rows);
    if (format_ == "json") return TripJson(rows);
    return ShownReport(TripTable({path, phase_, scale_, tolerances_, window}, rows));
  }

  ErrorOr<void> Check() override {
    if (auto checked = DataCommand::Check(); !checked) return checked;
    if (scale_.primaryAmps && !scale_.fullLoadAmps)
      return Failure("--ct needs --fla: the secondary current follows the amperes");
    for (const GivenCurrent& given : at_ ? *at_ : std::vector<GivenCurrent>{})
      if (auto multiple = MultipleOf(given, scale_); !multiple)
        return Failure("--at: " + multiple.Reason());
    return {};
  }

  std::optional<std::vector<GivenCurrent>> at_;
  MotorPhase phase_ = MotorPhase::Running;
  Tolerances tolerances_{};
};

class PointsCommand final : public DataCommand {
 public:
  PointsCommand()
      : DataCommand("points", kPointsUsage, {"csv", "json", "svg", "table", "opendss"}) {
    TransformerOption(*this, scale_);
  }

 private:
  std::string Made(const ProtectionSettings& settings, const std::string& path) const override {
    const CurrentUnit unit{scale_.fullLoadAmps};
    if (format_ == "svg") {
      // The screen's own graph, up to its top edge.
      const float top = GraphTopTime(DisplayModeFor(ScreenMode::Vga));
      return CurveSvg(CurveFeatures(settings, top), unit, path);
    }
    if (format_ == "table")
      return TripCurveTable(RunningTripCurve(settings, kPrintoutTopTime), scale_);
    if (format_ == "opendss")
      return OpenDssCurve(RunningTripCurve(settings, kPrintoutTopTime), OpenDssName(path));
    const auto features = CurveFeatures(settings, kPrintoutTopTime);
    return format_ == "json" ? CurveJson(features, unit) : CurveCsv(features, unit);
  }

  ErrorOr<void> Check() override {
    if (auto checked = DataCommand::Check(); !checked) return checked;
    if (format_ == "table" && !scale_.fullLoadAmps)
      return Failure("--format table needs --fla: the table is in amperes");
    if (scale_.primaryAmps && format_ != "table")
      return Failure("--ct is for --format table: the secondary amperes of the trip curve");
    return {};
  }
};

class TestCommand final : public Subcommand {
 public:
  TestCommand() : Subcommand("test", kTestUsage) {
    Words("check SETTINGS.OV1 RESULTS.csv", words_);
    Value("--as-found", "a settings file", Kept(asFound_));
    Value("--as-left", "a settings file", Kept(asLeft_));
    Value("--results", "a results file", Kept(results_));
    Value("--study", "a study file", Kept(study_));
    WordOption(*this, "--paper", {{"letter", Paper::Letter}, {"a4", Paper::A4}}, paper_);
    MotorAmpsOption(*this, [this](double amps) { scale_.fullLoadAmps = amps; });
    TransformerOption(*this, scale_);
    PhaseOption(*this, phase_);
    ToleranceOption(*this, tolerances_);
    WordOption(
        *this, "--format",
        {{"text", std::string("text")}, {"csv", std::string("csv")}, {"json", std::string("json")}},
        format_);
    OutputOption(*this, out_, "a value");
    HelpFlag();
  }

  ErrorOr<int> Run() const override {
    if (words_[0] == "report") return Report();
    std::string path = words_[1];
    const auto settings = LoadUsable(path);
    if (!settings) return Failure(settings.Reason());
    const std::string& file = words_[2];
    const auto text = ReadBoundedInput(file, kMostResultBytes);
    if (!text) return Failure(text.Reason());
    const auto shots = ReadResults(*text, file);
    if (!shots) return Failure(shots.Reason());
    const auto checked = CheckResults(*settings, phase_, scale_, tolerances_, *shots, file);
    if (!checked) return Failure(checked.Reason());
    const bool allPass = AllShotsPass(*checked);
    const std::string made =
        format_ == "csv"    ? CheckCsv(*checked)
        : format_ == "json" ? CheckJson(*checked)
                            : ShownReport(path + " against " + file + "\n" + CheckTable(*checked));
    if (auto written = WriteOutput(out_.empty() ? "-" : out_, made); !written)
      return Failure(written.Reason());
    return allPass ? 0 : kTestFailedStatus;
  }

 private:
  ErrorOr<int> Report() const {
    TestReportRequest request;
    std::string found = asFound_;
    auto settings = LoadUsable(found);
    if (!settings) return Failure(settings.Reason());
    request.asFound = {found, *settings};
    if (Given("--as-left")) {
      std::string left = asLeft_;
      settings = LoadUsable(left);
      if (!settings) return Failure(settings.Reason());
      request.asLeft = NamedSettings{left, *settings};
    }
    if (Given("--results")) request.results = results_;
    if (Given("--study")) request.study = study_;
    request.scale = scale_;
    request.phase = phase_;
    request.tolerances = tolerances_;
    request.paper = paper_;
    request.out = out_;
    return RunTestReport(request, kTestFailedStatus);
  }

  bool Given(const std::string& option) const { return Table().count(option) > 0; }

  ErrorOr<void> Check() override {
    const bool report = !words_.empty() && words_[0] == "report";
    if (report) {
      if (words_.size() != 1)
        return Failure("ovcurve test report takes its files as options, not " + words_[1]);
      if (!Given("--as-found")) return Failure("test report needs --as-found A.OV1");
      if (out_.empty())
        return Failure("test report needs -o REPORT.pdf (or -o - for the standard output)");
      if (Given("--format")) return Failure("--format is for test check: the report is a PDF");
      if (scale_.primaryAmps && !scale_.fullLoadAmps && !Given("--study"))
        return Failure("--ct needs --fla or --study: the secondary current follows the amperes");
      return {};
    }
    if (words_.size() != 3 || words_[0] != "check")
      return Failure(
          "ovcurve test check SETTINGS.OV1 RESULTS.csv: check, a settings file and a "
          "results file; or ovcurve test report --as-found A.OV1 ... -o REPORT.pdf");
    for (const char* option : {"--as-found", "--as-left", "--results", "--study", "--paper"})
      if (Given(option))
        return Failure(std::string(option) + " is for test report, not test check");
    if (scale_.primaryAmps && !scale_.fullLoadAmps)
      return Failure("--ct needs --fla: the secondary current follows the amperes");
    return {};
  }

  std::string asFound_, asLeft_, results_, study_;
  Paper paper_ = Paper::Letter;

  std::vector<std::string> words_;
  MotorScale scale_;
  MotorPhase phase_ = MotorPhase::Running;
  Tolerances tolerances_{};
  std::string format_ = "text";
  std::string out_;
};

class CompareCommand final : public Subcommand {
 public:
  CompareCommand() : Subcommand("compare", kCompareUsage) {
    Words("ASFOUND.OV1 ASLEFT.OV1", files_);
    OutputOption(*this, out_, "a value");
    PrintFieldOption(*this, "--scale", kScaleField, "a value",
                     [this](std::int32_t scale) { scale_ = PrintScale(scale); });
    PrintFieldOption(*this, "--fla", kFullLoadAmpsField, "a value",
                     [this](std::int32_t amps) { fullLoadAmps_ = amps / 100.0; });
    HelpFlag();
  }

  int TroubleStatus() const override { return kCompareTroubleStatus; }

  ErrorOr<int> Run() const override {
    ReviewSheet sheet;
    sheet.scale = scale_;
    sheet.fullLoadAmps = fullLoadAmps_;
    ReviewFile* sides[] = {&sheet.asFound, &sheet.asLeft};
    for (int i = 0; i < 2; ++i) {
      std::string name = files_[static_cast<std::size_t>(i)];
      const auto settings = LoadUsable(name);
      if (!settings) return Failure(settings.Reason());
      sides[i]->name = name;
      sides[i]->modified = ModifiedText(name);
      sides[i]->settings = *settings;
    }
    const SheetFormat format = out_ == "-" || OutputFormatFor(out_) == OutputFormat::Pdf
                                   ? SheetFormat::Pdf
                                   : SheetFormat::Png;
    const auto written = WriteSheetOutput(ReviewSheetPage(sheet), format, out_, "the review sheet");
    if (!written) return Failure(written.Reason());
    return sheet.asFound.settings == sheet.asLeft.settings ? 0 : 1;
  }

 private:
  ErrorOr<void> Check() override {
    if (files_.size() != 2) return Failure("two settings files are needed: as found, then as left");
    return CheckPagesOutput(out_);
  }

  std::vector<std::string> files_;
  std::string out_;
  float scale_ = PrintScale(kScaleField.startUp);
  std::optional<double> fullLoadAmps_;
};

}  // namespace

std::unique_ptr<Subcommand> MakeTripCommand() { return std::make_unique<TripCommand>(); }
std::unique_ptr<Subcommand> MakePointsCommand() { return std::make_unique<PointsCommand>(); }
std::unique_ptr<Subcommand> MakeTestCommand() { return std::make_unique<TestCommand>(); }
std::unique_ptr<Subcommand> MakeCompareCommand() { return std::make_unique<CompareCommand>(); }

}  // namespace ovcurve
