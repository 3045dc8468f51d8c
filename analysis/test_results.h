#pragma once
// A relay test's results held against the expected trip times: the results file a tester
// fills in, each shot's verdict, and the answer as a table, CSV or JSON.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/relay_test.h"
#include "analysis/trip_times.h"
#include "errors/error_or.h"
#include "model/protection_settings.h"

namespace ovcurve {

// A results file is an input from anywhere: at most this many bytes and shots.
constexpr std::size_t kMostResultBytes = 1 << 20;
constexpr std::size_t kMostResultShots = 10000;

// What was measured at a shot: a trip after some seconds, no trip, or nothing (not tested).
enum class Measured { Trip, NoTrip, NotTested };

struct ResultShot {
  std::size_t line = 0;  // of the file, from 1
  GivenCurrent current;
  Measured measured = Measured::NotTested;
  double seconds = 0;  // when it tripped
  std::string name, note;
};

// One shot a line, its fields separated by commas (a field in double quotes may hold commas
// and doubled quotes): the injected current with its unit (as --at takes it), the measured
// seconds (empty or "none": no trip; "-" or a line without the field: not tested), then an
// optional name and note. A first line whose first field is no current is a header naming
// the columns: "current" and "measured" are needed, "name" (or "purpose") and "note" are
// read, others are passed over, so the CSV that trip writes, filled in, is a results file.
// Blank lines are skipped. The reason for anything else names the file and line.
ErrorOr<std::vector<ResultShot>> ReadResults(std::string_view text, const std::string& file);

enum class Verdict { Pass, Fail, NotTested };
// "pass", "fail", "not tested".
std::string_view VerdictName(Verdict verdict);

struct CheckedShot {
  ResultShot shot;
  TripResult trip;  // at the shot's current, in multiples of FLA
  TripBand band;
  std::optional<double> errorPercent;  // (measured - expected) / expected x 100
  Verdict verdict = Verdict::NotTested;
};

// A trip passes within the band; where no trip is expected, no trip passes, and so does a
// trip after the window has run out (the shot was over by then).
CheckedShot CheckShot(const ResultShot& shot, const TripResult& trip, const TripBand& band);

// Each shot of a results file checked against the trip times of the settings under the
// plan's phase, scale and tolerances; the reason, with the file's name and line, for a
// current the scale cannot turn into a multiple of FLA.
ErrorOr<std::vector<CheckedShot>> CheckResults(const ProtectionSettings& settings, MotorPhase phase,
                                               const MotorScale& scale,
                                               const Tolerances& tolerances,
                                               const std::vector<ResultShot>& shots,
                                               const std::string& file);
// Whether every shot passed.
bool AllShotsPass(const std::vector<CheckedShot>& shots);

// Columns for reading, numbers to four figures, "-" where a value is not known.
std::string CheckTable(const std::vector<CheckedShot>& shots);
// Header line,name,current,element,expected,earliest,latest,measured,error_percent,verdict,
// note.
std::string CheckCsv(const std::vector<CheckedShot>& shots);
// An array, one object per shot in the file's order: {"line", "name", "current", "element",
// "expected", "earliest", "latest", "measured", "error_percent", "verdict", "note"}: current
// in multiples of FLA, times in seconds or null, numbers in full.
std::string CheckJson(const std::vector<CheckedShot>& shots);

}  // namespace ovcurve
