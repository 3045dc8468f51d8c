#pragma once
// What a relay tester needs beside the trip times: currents given in the unit the test set
// injects, the accuracy band each expected time allows, and a plan of shots that proves every
// element of the settings.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/trip_times.h"
#include "errors/error_or.h"
#include "model/protection_settings.h"

namespace ovcurve {

// The unit a current is given in: "2x" or "2" a multiple of FLA, "480A" primary amperes,
// "8As" amperes at the current transformer's secondary.
enum class GivenUnit { Multiple, Primary, Secondary };
struct GivenCurrent {
  double value = 0;
  GivenUnit unit = GivenUnit::Multiple;
};

// Bounds of a given number: every current they give stays a finite single-precision value.
constexpr double kLeastGivenNumber = 1e-3, kMostGivenNumber = 1e6;
constexpr const char* kGivenNumberRange = "0.001 to 1000000";

// A plain decimal number (digits, one point, an exponent) within the bounds, then nothing,
// "x", "A" or "As" (either case); the reason for anything else.
ErrorOr<GivenCurrent> ParseGivenCurrent(std::string_view text);

// A plain decimal number (digits, one point, an exponent; no sign) that is the whole text and
// lies within [least, most]; nothing otherwise.
std::optional<double> ParsePlainNumber(std::string_view text, double least, double most);

// What turns amperes into multiples of FLA.
struct MotorScale {
  std::optional<double> fullLoadAmps;
  std::optional<double> primaryAmps, secondaryAmps;  // the transformer's ratio
};

// The full load amps as --fla takes them: digits with at most two decimals, 0.01 to 100000.
constexpr const char* kMotorAmpsRange = "0.01 to 100000";
std::optional<double> ParseMotorAmps(std::string_view text);

// A current transformer's ratio "PRIMARY:SECONDARY" (100:5), each number within the given
// numbers' bounds, into the scale; false, the scale as it was, for anything else.
bool ParseTransformerRatio(const std::string& text, MotorScale& into);

// The current as a multiple of FLA; primary amperes need the full load amps, secondary ones
// the transformer too.
ErrorOr<double> MultipleOf(const GivenCurrent& current, const MotorScale& scale);

// A relay's stated timing accuracy: the larger of a percentage of the expected time and a
// fixed time.
struct Tolerance {
  double percent = 5;
  double milliseconds = 40;
  friend bool operator==(const Tolerance&, const Tolerance&) = default;
};
using Tolerances = std::array<Tolerance, 4>;  // indexed as kTripElements

// Limits of a tolerance: a band wider than the expected time itself says nothing.
constexpr double kMostTolerancePercent = 100, kMostToleranceMilliseconds = 60000;

// "P%,Tms" for every element, or "ELEMENT=P%,Tms" for one (thermal, ioc, jam, underload);
// either part alone leaves the other at 0. Applied in the order given, onto `into`.
ErrorOr<void> ApplyTolerance(std::string_view text, Tolerances& into);
// "thermal 5% or 40 ms, ioc 5% or 40 ms, ...", or one "5% or 40 ms" when they are all alike.
std::string ToleranceText(const Tolerances& tolerances);

// The times that pass a shot. When an element trips: the first one, its time, and the
// earliest (never below 0) and latest time within its tolerance. When none does: no time
// at all, and the shot passes when the relay does not trip within `window` seconds.
struct TripBand {
  std::optional<TripElement> element;
  std::optional<double> expected, earliest, latest;
  std::optional<double> window;
};

TripBand BandOf(const TripResult& trip, const Tolerances& tolerances, double noTripWindow);

// How long a shot that should not trip is held: longer than any element takes at its own
// pickup, at the latest edge of its band (the thermal time at the ultimate trip current, the
// IOC delay, the jam and underload delays of the phase).
double NoTripWindow(const ProtectionSettings& settings, MotorPhase phase,
                    const Tolerances& tolerances);

// One shot of the plan: its current in multiples of FLA and what it proves.
struct PlannedShot {
  double current = 0;
  std::string purpose;
  friend bool operator==(const PlannedShot&, const PlannedShot&) = default;
};

// Shots that prove every element, ascending, each current once (the purposes of shots at one
// current joined with "; "):
// - pickups: 90 % and 110 % of the ultimate trip current, the IOC, the jam current and, when
//   set, the underload current (each taken in whole percent as entered);
// - thermal timing at 2 x, 4 x and the locked rotor current, each where the thermal segment
//   runs (from the ultimate trip current up to IOC) and the thermal element trips first;
// - the IOC delay at 150 % of IOC, the jam delay at 125 % of the jam current where jam trips
//   first, the underload delay at half the underload current.
std::vector<PlannedShot> TestPlan(const ProtectionSettings& settings, MotorPhase phase);

// The currents of the running motor's plan alone.
std::vector<double> StandardTestPlan(const ProtectionSettings& settings);

}  // namespace ovcurve
