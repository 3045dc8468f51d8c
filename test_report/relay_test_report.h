#pragma once
// What the signed report of a relay test holds, before anything is drawn: the title block,
// the settings as found and as left, each shot with its band and verdict, the overall verdict,
// and the curve in amperes with its tolerance band and the measured points. Without results
// it is the plan as a form to fill in by hand: the measured and verdict columns blank.
#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "analysis/relay_test.h"
#include "analysis/settings_comparison.h"
#include "analysis/test_results.h"
#include "analysis/trip_curve.h"
#include "analysis/trip_times.h"
#include "errors/error_or.h"
#include "model/protection_settings.h"
#include "model/settings_table.h"
#include "study/study.h"

namespace ovcurve {

// A settings file as the command line named it, and what it holds.
struct NamedSettings {
  std::string name;
  ProtectionSettings settings;
};

// What the report is made from. The scale's full load amps and transformer, where given, come
// before the study's; the report needs the full load amps from one of them.
struct RelayTestInputs {
  NamedSettings asFound;
  std::optional<NamedSettings> asLeft;
  std::optional<std::string> resultsName;
  std::optional<std::vector<ResultShot>> results;  // none: the plan, to fill in by hand
  std::optional<std::string> studyName;
  std::optional<Study> study;
  MotorScale scale;
  MotorPhase phase = MotorPhase::Running;
  Tolerances tolerances{};
  std::string date;  // empty: a blank to fill in
};

// One line of the title block: what it is, and its value (empty: a blank to fill in).
struct TitleField {
  std::string label;
  std::string value;
};

// The verdict of the whole test: every shot passed; one failed; none failed but one was not
// made; no results yet (a form).
enum class OverallVerdict { Pass, Fail, Incomplete, Blank };

struct ReportShot {
  std::size_t number = 0;  // from 1, in the plan's or the results file's order
  CheckedShot checked;     // its verdict and measured time mean nothing on a form
  std::optional<float> amps, secondary;
  std::string purpose;  // the plan's purpose, or the results file's name
};

// A point of the trip curve in primary amperes, with the earliest and latest time that
// passes there (the element's tolerance, as a shot at that current has it).
struct BandPoint {
  double amps = 0;
  double seconds = 0, earliest = 0, latest = 0;
  TripElement element = TripElement::Thermal;
};

// A shot as measured, on the curve's axes: a trip after `seconds`, or no trip.
struct MeasuredPoint {
  double amps = 0;
  std::optional<double> seconds;
  Verdict verdict = Verdict::NotTested;
};

struct RelayTestReport {
  std::string title;
  std::string date;
  std::vector<TitleField> fields;   // the files, the motor, the scale, the phase, the tolerance
  std::vector<std::string> blanks;  // the fields left for the tester's hand
  // The settings the shots are checked against: as left when given (what the relay is left
  // in service with), else as found.
  std::string checkedAgainst;
  std::array<SettingComparison, kSettingCount> settings;
  bool hasAsLeft = false;
  int changedSettings = 0;
  bool form = false;  // no results: measured and verdict columns blank
  std::vector<ReportShot> shots;
  int passed = 0, failed = 0, notTested = 0;
  OverallVerdict verdict = OverallVerdict::Blank;
  double fullLoadAmps = 0;
  std::optional<std::pair<double, double>> transformer;  // primary, secondary amperes
  std::vector<BandPoint> curve;
  std::vector<MeasuredPoint> measured;
};

// The report, or why it cannot be made: no full load amps, a results line whose current
// cannot be turned into amperes (the file and line named).
ErrorOr<RelayTestReport> MakeRelayTestReport(const RelayTestInputs& inputs);

// "PASS", "FAIL", "INCOMPLETE", and the blank to fill in on a form.
std::string OverallVerdictText(OverallVerdict verdict);
// "10 pass, 1 fail, 1 not tested"; empty for a form.
std::string ShotCountText(const RelayTestReport& report);

// The report's date: the UTC day of SOURCE_DATE_EPOCH (its text, when given), else the day of
// `fallback` seconds since 1970 (the results file's modification time), else blank.
std::string ReportDate(const char* sourceDateEpoch, std::optional<long long> fallback);

}  // namespace ovcurve
