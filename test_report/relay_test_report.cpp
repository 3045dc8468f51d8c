#include "test_report/relay_test_report.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <ctime>

#include "analysis/curve_features.h"
#include "analysis/number_output.h"
#include "analysis/trip_report.h"

namespace ovcurve {

namespace {

// The report's heading names the relay; a study's title says which motor it protects, and
// without one the settings file tested does.
constexpr const char* kUntitled = "Relay test of ";

std::string AmpsText(double amps) { return ReadingText(amps) + " A"; }

// What the study says of the motor, for the title block.
std::string MotorText(const StudyMotor& m) {
  std::string text = "full load " + AmpsText(m.fla) + ", locked rotor " +
                     ReadingText(m.lockedRotor) + " x FLA, acceleration " +
                     ReadingText(m.accelerationTime) + " s";
  if (m.hotStallTime) text += ", hot stall " + ReadingText(*m.hotStallTime) + " s";
  if (m.coldStallTime) text += ", cold stall " + ReadingText(*m.coldStallTime) + " s";
  return text;
}

// The scale the shots are worked out with: the command line's figures, else the study's.
MotorScale ScaleOf(const RelayTestInputs& in) {
  MotorScale scale = in.scale;
  if (in.study) {
    if (!scale.fullLoadAmps) scale.fullLoadAmps = in.study->motor.fla;
    if (!scale.primaryAmps && in.study->ctPrimary && in.study->ctSecondary) {
      scale.primaryAmps = in.study->ctPrimary;
      scale.secondaryAmps = in.study->ctSecondary;
    }
  }
  return scale;
}

std::vector<TitleField> Fields(const RelayTestInputs& in, const MotorScale& scale,
                               const std::string& checkedAgainst) {
  std::vector<TitleField> fields = {
      {"Date", in.date},
      {"As found", in.asFound.name},
      {"As left", in.asLeft ? in.asLeft->name : "not given: the settings as found"},
      {"Results", in.resultsName ? *in.resultsName
                                 : "none yet: the measured times are to be filled in by hand"}};
  if (in.studyName) fields.push_back({"Study", *in.studyName});
  if (in.study) fields.push_back({"Motor", MotorText(in.study->motor)});
  fields.push_back({"Full load amps", AmpsText(*scale.fullLoadAmps)});
  fields.push_back({"Current transformer",
                    scale.primaryAmps
                        ? ReadingText(*scale.primaryAmps) + ":" + ReadingText(*scale.secondaryAmps)
                        : "not given"});
  fields.push_back({"Motor phase", MotorPhaseText(in.phase)});
  fields.push_back({"Tolerance", ToleranceText(in.tolerances) + ", whichever is greater"});
  fields.push_back({"Checked against", checkedAgainst});
  return fields;
}

// The curve in amperes, each point with the band its element's tolerance gives there.
std::vector<BandPoint> BandCurve(const ProtectionSettings& settings, const RelayTestInputs& in,
                                 double fullLoadAmps) {
  std::vector<BandPoint> curve;
  for (const TripCurvePoint& p : TripCurve(settings, in.phase, kPrintoutTopTime)) {
    TripResult alone;
    alone.current = p.current;
    alone.seconds[static_cast<std::size_t>(p.element)] = p.time;
    alone.first = p.element;
    // Only the element's tolerance matters here: no window, as every point trips.
    const TripBand band = BandOf(alone, in.tolerances, 0);
    curve.push_back({double{p.current} * fullLoadAmps, double{p.time}, *band.earliest, *band.latest,
                     p.element});
  }
  return curve;
}

}  // namespace

ErrorOr<RelayTestReport> MakeRelayTestReport(const RelayTestInputs& in) {
  const MotorScale scale = ScaleOf(in);
  if (!scale.fullLoadAmps)
    return Failure("the report needs the motor's full load amps: give --fla or --study");
  const NamedSettings& tested = in.asLeft ? *in.asLeft : in.asFound;

  RelayTestReport report;
  report.title = in.study && in.study->title ? *in.study->title : kUntitled + tested.name;
  report.date = in.date;
  report.checkedAgainst = tested.name + (in.asLeft ? " (as left)" : " (as found)");
  report.fields = Fields(in, scale, report.checkedAgainst);
  report.blanks = {"Tester", "Test set", "Location"};
  report.hasAsLeft = in.asLeft.has_value();
  report.settings = CompareSettings(in.asFound.settings, tested.settings);
  report.changedSettings =
      static_cast<int>(std::count_if(report.settings.begin(), report.settings.end(),
                                     [](const SettingComparison& s) { return s.changed; }));
  report.fullLoadAmps = *scale.fullLoadAmps;
  if (scale.primaryAmps) report.transformer = {{*scale.primaryAmps, *scale.secondaryAmps}};
  report.form = !in.results;

  std::vector<PlannedShot> planned;
  if (in.results) {
    for (const ResultShot& shot : *in.results) {
      const auto multiple = MultipleOf(shot.current, scale);
      if (!multiple)
        return Failure(in.resultsName.value_or("the results") + ":" + std::to_string(shot.line) +
                       ": " + multiple.Reason());
      planned.push_back({*multiple, shot.name});
    }
  } else {
    planned = TestPlan(tested.settings, in.phase);
  }
  const auto rows = TripRows(tested.settings, in.phase, scale, in.tolerances, planned);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    ReportShot shot;
    shot.number = i + 1;
    shot.amps = rows[i].amps;
    shot.secondary = rows[i].secondary;
    shot.purpose = rows[i].purpose;
    if (in.results) {
      shot.checked = CheckShot((*in.results)[i], rows[i].trip, rows[i].band);
    } else {
      ResultShot blank;
      blank.current = {planned[i].current, GivenUnit::Multiple};
      shot.checked = {blank, rows[i].trip, rows[i].band, std::nullopt, Verdict::NotTested};
    }
    report.shots.push_back(shot);
  }

  if (!report.form) {
    for (const ReportShot& s : report.shots) {
      const Verdict v = s.checked.verdict;
      (v == Verdict::Pass   ? report.passed
       : v == Verdict::Fail ? report.failed
                            : report.notTested)++;
      const Measured m = s.checked.shot.measured;
      if (m == Measured::NotTested) continue;
      report.measured.push_back(
          {double{s.checked.trip.current} * report.fullLoadAmps,
           m == Measured::Trip ? std::optional<double>(s.checked.shot.seconds) : std::nullopt, v});
    }
    // A results file without a shot proves nothing: not a pass.
    report.verdict = report.failed > 0                              ? OverallVerdict::Fail
                     : report.notTested > 0 || report.shots.empty() ? OverallVerdict::Incomplete
                                                                    : OverallVerdict::Pass;
  }
  report.curve = BandCurve(tested.settings, in, report.fullLoadAmps);
  return report;
}

std::string OverallVerdictText(OverallVerdict verdict) {
  switch (verdict) {
    case OverallVerdict::Pass: return "PASS";
    case OverallVerdict::Fail: return "FAIL";
    case OverallVerdict::Incomplete: return "INCOMPLETE";
    case OverallVerdict::Blank: break;
  }
  return "PASS / FAIL (circle one)";
}

std::string ShotCountText(const RelayTestReport& r) {
  if (r.form) return "";
  return std::to_string(r.passed) + " pass, " + std::to_string(r.failed) + " fail, " +
         std::to_string(r.notTested) + " not tested";
}

std::string ReportDate(const char* sourceDateEpoch, std::optional<long long> fallback) {
  std::optional<long long> seconds = fallback;
  // As the PDF's creation date takes it: a whole count of seconds, not negative; anything
  // else is passed over, as there.
  if (sourceDateEpoch && *sourceDateEpoch) {
    char* end = nullptr;
    errno = 0;
    const long long given = std::strtoll(sourceDateEpoch, &end, 10);
    if (*end == '\0' && errno == 0 && given >= 0) seconds = given;
  }
  if (!seconds) return "";
  const std::time_t t = static_cast<std::time_t>(*seconds);
  std::tm utc{};
  char text[32];
  if (!gmtime_r(&t, &utc) || std::strftime(text, sizeof text, "%Y-%m-%d", &utc) == 0) return "";
  return text;
}

}  // namespace ovcurve
