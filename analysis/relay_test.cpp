#include "analysis/relay_test.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <map>

#include "analysis/number_output.h"
#include "exact/single_precision.h"
#include "model/curve_model.h"
#include "model/curve_points.h"

namespace ovcurve {

namespace {

// A test current this far either side of a pickup is clear of the relay's pickup
// tolerance, so the element's trip or its absence is what the shot shows.
constexpr int kBelowPercent = 90, kAbovePercent = 110;
// Timing shots of the delayed elements, far enough past their pickups that a pickup error
// cannot hide the delay.
constexpr int kIocDelayPercent = 150, kJamDelayPercent = 125, kUnderloadDelayPercent = 50;
// The thermal timing shots, in multiples of FLA, beside the locked rotor current.
constexpr double kThermalShots[] = {2, 4};

// The top of the graph plays no part in a trip time; any value serves.
constexpr float kAnyTopTime = 1000.0f;

// Whole digits over a power of ten, divided in one step so that the result is the double
// nearest the decimal number (2.8, not 28 x 0.1 = 2.8000000000000003).
double Decimal(double digits, int exponent) {
  return exponent < 0 ? digits / std::pow(10.0, -exponent) : digits * std::pow(10.0, exponent);
}

// The setting in whole percent, as it was entered, so that the shots around it are round
// numbers too.
double EnteredPercent(float current) { return std::nearbyint(double{current} * 100); }

// A percentage of a setting, as a multiple of FLA.
double PercentOf(float current, int percent) {
  return Decimal(EnteredPercent(current) * percent, -4);
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The length of the plain decimal number that opens `text`: digits with at most one point,
// then an optional exponent; 0 when it does not open with one.
std::size_t NumberLength(std::string_view text) {
  std::size_t at = 0, digits = 0;
  while (at < text.size() && IsDigit(text[at])) ++at, ++digits;
  if (at < text.size() && text[at] == '.')
    for (++at; at < text.size() && IsDigit(text[at]);) ++at, ++digits;
  if (digits == 0) return 0;
  if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
    std::size_t e = at + 1;
    if (e < text.size() && (text[e] == '+' || text[e] == '-')) ++e;
    const std::size_t first = e;
    while (e < text.size() && IsDigit(text[e])) ++e;
    if (e > first) at = e;
  }
  return at;
}

bool SameLetters(std::string_view a, std::string_view b) {
  const auto lower = [](char c) { return std::tolower(static_cast<unsigned char>(c)); };
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [&](char x, char y) { return lower(x) == lower(y); });
}

// A number with its sign and an exponent read by strtod, from a copy that ends where the
// number does (a string_view need not end in a NUL).
double ReadNumber(std::string_view digits) {
  return std::strtod(std::string(digits).c_str(), nullptr);
}

ErrorOr<double> ToleranceNumber(std::string_view text, std::string_view unit, double most) {
  const std::size_t length = NumberLength(text);
  if (length == 0 || !SameLetters(text.substr(length), unit)) return Failure("");
  const double v = ReadNumber(text.substr(0, length));
  if (!(v >= 0 && v <= most)) return Failure("");
  return v;
}

std::string FigureText(double value) { return ReadingText(value); }

}  // namespace

std::optional<double> ParsePlainNumber(std::string_view text, double least, double most) {
  const std::size_t length = NumberLength(text);
  if (length == 0 || length != text.size()) return std::nullopt;
  const double v = ReadNumber(text);
  if (!(v >= least && v <= most)) return std::nullopt;
  return v;
}

std::optional<double> ParseMotorAmps(std::string_view text) {
  // More whole digits than this are far beyond the bound; strtod never sees a long text.
  constexpr std::size_t kMostWholeDigits = 12;
  constexpr std::size_t kMostDecimals = 2;
  std::size_t at = 0, digits = 0, decimals = 0;
  while (at < text.size() && text[at] >= '0' && text[at] <= '9') ++at, ++digits;
  if (at < text.size() && text[at] == '.')
    for (++at; at < text.size() && text[at] >= '0' && text[at] <= '9';) ++at, ++decimals;
  if (at != text.size() || digits + decimals == 0 || decimals > kMostDecimals ||
      digits > kMostWholeDigits)
    return std::nullopt;
  const double amps = std::strtod(std::string(text).c_str(), nullptr);
  if (!(amps >= 0.01 && amps <= 100000)) return std::nullopt;
  return amps;
}

bool ParseTransformerRatio(const std::string& text, MotorScale& into) {
  // A whole text that is a number within the bounds, nothing else.
  const auto bounded = [](const std::string& number) -> std::optional<double> {
    if (number.empty() || std::isspace(static_cast<unsigned char>(number[0]))) return std::nullopt;
    char* end = nullptr;
    const double v = std::strtod(number.c_str(), &end);
    // Beyond the bounds is beyond what strtod rounds to zero or to infinity.
    if (*end != '\0' || !(v >= kLeastGivenNumber && v <= kMostGivenNumber)) return std::nullopt;
    return v;
  };
  const auto colon = text.find(':');
  const auto primary = bounded(text.substr(0, colon));
  const auto secondary =
      colon == std::string::npos ? std::nullopt : bounded(text.substr(colon + 1));
  if (!primary || !secondary) return false;
  into.primaryAmps = primary;
  into.secondaryAmps = secondary;
  return true;
}

ErrorOr<GivenCurrent> ParseGivenCurrent(std::string_view text) {
  const auto refused = [&](const std::string& why) {
    return Failure("a current is a number from " + std::string(kGivenNumberRange) +
                   ", bare or followed by x (multiples of FLA), A (primary amperes) or As "
                   "(secondary amperes)" +
                   why + ", not '" + std::string(text.substr(0, 40)) + "'");
  };
  const std::size_t length = NumberLength(text);
  if (length == 0) return refused("");
  const double v = ReadNumber(text.substr(0, length));
  if (!(v >= kLeastGivenNumber && v <= kMostGivenNumber)) return refused("");
  const std::string_view suffix = text.substr(length);
  if (suffix.empty() || SameLetters(suffix, "x")) return GivenCurrent{v, GivenUnit::Multiple};
  if (SameLetters(suffix, "A")) return GivenCurrent{v, GivenUnit::Primary};
  if (SameLetters(suffix, "As")) return GivenCurrent{v, GivenUnit::Secondary};
  return refused("");
}

ErrorOr<double> MultipleOf(const GivenCurrent& current, const MotorScale& scale) {
  double multiple = current.value;
  if (current.unit != GivenUnit::Multiple) {
    if (!scale.fullLoadAmps)
      return Failure("a current in amperes needs the motor's full load amps (--fla)");
    double primary = current.value;
    if (current.unit == GivenUnit::Secondary) {
      if (!scale.primaryAmps || !scale.secondaryAmps)
        return Failure("a secondary current (As) needs the transformer's ratio (--ct)");
      primary = current.value * *scale.primaryAmps / *scale.secondaryAmps;
    }
    multiple = primary / *scale.fullLoadAmps;
  }
  if (!(multiple > 0) || !std::isfinite(ToSingle(multiple)) || ToSingle(multiple) == 0)
    return Failure("the current is beyond what the relay can be given");
  return multiple;
}

ErrorOr<void> ApplyTolerance(std::string_view text, Tolerances& into) {
  const std::string refusal =
      "a tolerance is P%,Tms (5%,40ms), either part alone, optionally after thermal=, ioc=, "
      "jam= or underload=; P up to 100, T up to 60000; not '" +
      std::string(text.substr(0, 60)) + "'";
  std::optional<std::size_t> only;
  if (const auto equals = text.find('='); equals != std::string_view::npos) {
    for (TripElement e : kTripElements)
      if (text.substr(0, equals) == ElementName(e)) only = static_cast<std::size_t>(e);
    if (!only) return Failure(refusal);
    text.remove_prefix(equals + 1);
  }
  std::optional<double> percent, ms;
  for (;;) {
    const auto comma = text.find(',');
    const std::string_view part = text.substr(0, comma);
    if (auto p = ToleranceNumber(part, "%", kMostTolerancePercent); p && !percent)
      percent = *p;
    else if (auto t = ToleranceNumber(part, "ms", kMostToleranceMilliseconds); t && !ms)
      ms = *t;
    else
      return Failure(refusal);
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
  }
  const Tolerance t{percent.value_or(0), ms.value_or(0)};
  for (std::size_t i = 0; i < into.size(); ++i)
    if (!only || *only == i) into[i] = t;
  return {};
}

std::string ToleranceText(const Tolerances& tolerances) {
  const auto one = [](const Tolerance& t) {
    return FigureText(t.percent) + "% or " + FigureText(t.milliseconds) + " ms";
  };
  if (std::all_of(tolerances.begin(), tolerances.end(),
                  [&](const Tolerance& t) { return t == tolerances.front(); }))
    return one(tolerances.front());
  std::string text;
  for (TripElement e : kTripElements) {
    if (!text.empty()) text += ", ";
    text += std::string(ElementName(e)) + " " + one(tolerances[static_cast<std::size_t>(e)]);
  }
  return text;
}

TripBand BandOf(const TripResult& trip, const Tolerances& tolerances, double noTripWindow) {
  TripBand band;
  if (!trip.first) {
    band.window = noTripWindow;
    return band;
  }
  const Tolerance& t = tolerances[static_cast<std::size_t>(*trip.first)];
  const double expected = *trip.FirstSeconds();
  const double allowed = std::max(expected * t.percent / 100, t.milliseconds / 1000);
  band.element = trip.first;
  band.expected = expected;
  band.earliest = std::max(0.0, expected - allowed);
  band.latest = expected + allowed;
  return band;
}

double NoTripWindow(const ProtectionSettings& s, MotorPhase phase, const Tolerances& tolerances) {
  CurvePoints points;
  const float k = ComputeCurvePoints(s, kAnyTopTime, points);
  const bool starting = phase == MotorPhase::Starting;
  double window = 0;
  const auto longest = [&](TripElement e, double seconds) {
    TripResult r;
    r.seconds[static_cast<std::size_t>(e)] = static_cast<float>(seconds);
    r.first = e;
    window = std::max(window, *BandOf(r, tolerances, 0).latest);
  };
  longest(TripElement::Thermal, ThermalTime(k, s.ultimateTripCurrent));
  longest(TripElement::Ioc, points[CurvePointName::IocDelay].time);
  longest(TripElement::Jam, starting ? s.jamStartDelay : s.jamRunDelay);
  if (s.underloadTripCurrent > 0)
    longest(TripElement::Underload, starting ? s.underloadStartDelay : s.underloadRunDelay);
  return window;
}

std::vector<PlannedShot> TestPlan(const ProtectionSettings& s, MotorPhase phase) {
  std::map<double, std::string> shots;
  const auto add = [&](double current, const std::string& purpose) {
    if (!std::isfinite(current) || !(current > 0) || !std::isfinite(ToSingle(current))) return;
    std::string& at = shots[current];
    at += (at.empty() ? "" : "; ") + purpose;
  };
  const auto firstAt = [&](double current) { return TripAt(s, phase, ToSingle(current)).first; };
  const struct {
    float pickup;
    const char* name;
    const char* below;
    const char* above;
  } pickups[] = {
      {s.ultimateTripCurrent, "ultimate trip", "no thermal trip", "thermal trips"},
      {s.instOvercurrent, "ioc", "no ioc trip", "ioc trips"},
      {s.jamTripCurrent, "jam", "no jam trip", "jam trips"},
      {s.underloadTripCurrent, "underload", "underload trips", "no underload trip"},
  };
  for (const auto& p : pickups) {
    if (p.pickup <= 0) continue;  // an underload of 0 is off
    add(PercentOf(p.pickup, kBelowPercent),
        std::string(p.name) + " pickup: " + p.below + " at 90%");
    add(PercentOf(p.pickup, kAbovePercent),
        std::string(p.name) + " pickup: " + p.above + " at 110%");
  }
  const auto thermalTiming = [&](double current, const std::string& purpose) {
    if (current >= s.ultimateTripCurrent && current < s.instOvercurrent &&
        firstAt(current) == TripElement::Thermal)
      add(current, purpose);
  };
  for (double multiple : kThermalShots)
    thermalTiming(multiple, "thermal timing at " + FigureText(multiple) + " x FLA");
  thermalTiming(PercentOf(s.lockedRotorCurrent, 100), "thermal timing at the locked rotor current");
  add(PercentOf(s.instOvercurrent, kIocDelayPercent), "ioc delay");
  if (const double jam = PercentOf(s.jamTripCurrent, kJamDelayPercent);
      firstAt(jam) == TripElement::Jam)
    add(jam, "jam delay");
  if (s.underloadTripCurrent > 0)
    add(PercentOf(s.underloadTripCurrent, kUnderloadDelayPercent), "underload delay");
  std::vector<PlannedShot> plan;
  for (auto& [current, purpose] : shots) plan.push_back({current, std::move(purpose)});
  return plan;
}

std::vector<double> StandardTestPlan(const ProtectionSettings& settings) {
  std::vector<double> currents;
  for (const PlannedShot& shot : TestPlan(settings, MotorPhase::Running))
    currents.push_back(shot.current);
  return currents;
}

}  // namespace ovcurve
