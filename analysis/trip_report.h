#pragma once
// Trip times as a text table, CSV or JSON: the expected times of a list of shots, each with
// the band of times that passes it.
#include <optional>
#include <string>
#include <vector>

#include "analysis/relay_test.h"
#include "analysis/trip_times.h"
#include "model/protection_settings.h"

namespace ovcurve {

// One shot of the report: the trip times, and the current in amperes and at the current
// transformer's secondary when those are known (single precision, as the program holds
// currents), the band that passes it and, in a plan, what it proves.
struct TripRow {
  TripResult trip;
  std::optional<float> amps;
  std::optional<float> secondary;
  TripBand band;
  std::string purpose;
};

// What the table's header names: the settings file, the motor's phase, the full load amps and
// the transformer when given, the tolerances, and how long a shot that should not trip waits.
struct TripHeading {
  std::string file;
  MotorPhase phase = MotorPhase::Running;
  MotorScale scale;
  Tolerances tolerances{};
  double noTripWindow = 0;
};

// The expected trip, its band and the currents in amperes of each shot, in the order given:
// amperes when the scale has the full load amps, secondary ones when it has the transformer
// too.
std::vector<TripRow> TripRows(const ProtectionSettings& settings, MotorPhase phase,
                              const MotorScale& scale, const Tolerances& tolerances,
                              const std::vector<PlannedShot>& shots);

// "motor running (jam and underload run delays)", or starting with the start delays.
std::string MotorPhaseText(MotorPhase phase);

// A heading, then columns aligned for reading, numbers to four figures; "-" where an element
// does not trip or a value is not known.
std::string TripTable(const TripHeading& heading, const std::vector<TripRow>& rows);
// Header current,amps,secondary,first,seconds,thermal,ioc,jam,underload,earliest,latest,
// window,purpose,measured; numbers to four figures, an empty field where the JSON has null,
// and the measured column empty, for the tester to fill in.
std::string TripCsv(const std::vector<TripRow>& rows);
// An array with one object per shot: {"current", "amps", "secondary", "first", "seconds",
// "elements": {"thermal", "ioc", "jam", "underload"}, "earliest", "latest", "window",
// "purpose"}, null for no trip or no value, numbers in full.
std::string TripJson(const std::vector<TripRow>& rows);

// A text as one CSV field: quoted when it holds a comma, a quote or a line break.
std::string CsvField(const std::string& text);

}  // namespace ovcurve
