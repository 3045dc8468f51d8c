#include "study/study_checks.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "analysis/json_text.h"
#include "analysis/number_output.h"
#include "analysis/trip_times.h"
#include "exact/single_precision.h"
#include "study/record_check.h"

namespace ovcurve {
namespace {

// Samples of a range of currents a decade: fine enough that no curve's bend between two
// samples hides a closer approach than a tenth of a percent of time.
constexpr int kSamplesPerDecade = 200;

// The relay's first trip at `amps` in the phase, by the elements that trip on a high current
// (thermal, instantaneous, jam); the underload element trips on a low one and takes no part.
std::optional<double> RelayTrip(const ProtectionSettings& s, MotorPhase phase, double amps,
                                double fla) {
  const TripResult trip = TripAt(s, phase, ToSingle(amps / fla));
  std::optional<double> first;
  for (TripElement e : {TripElement::Thermal, TripElement::Ioc, TripElement::Jam})
    if (const auto t = trip.Of(e); t && (!first || *t < *first)) first = *t;
  return first;
}

// The lowest current at which the relay trips while the motor runs, in amperes.
double RelayLowestTrip(const ProtectionSettings& s, double fla) {
  return fla * std::min({double{s.ultimateTripCurrent}, double{s.instOvercurrent},
                         double{s.jamTripCurrent}});
}

// A device's time at `amps` on its curve (the band's minimum, or its maximum), straight
// between points on log-log axes; nothing outside the curve's currents.
std::optional<double> CurveTime(const std::vector<DevicePoint>& curve, double amps, bool minimum) {
  if (curve.empty() || amps < curve.front().amps || amps > curve.back().amps) return std::nullopt;
  const auto time = [minimum](const DevicePoint& p) {
    return minimum ? p.minSeconds : p.maxSeconds;
  };
  if (curve.size() == 1) return time(curve.front());
  const auto upper = std::lower_bound(curve.begin(), curve.end(), amps,
                                      [](const DevicePoint& p, double a) { return p.amps < a; });
  if (upper == curve.begin()) return time(*upper);
  const DevicePoint& a = *(upper - 1);
  const DevicePoint& b = *upper;
  const double f = std::log(amps / a.amps) / std::log(b.amps / a.amps);
  return std::exp(std::log(time(a)) + f * (std::log(time(b)) - std::log(time(a))));
}

std::optional<double> DeviceTime(const StudyDevice& d, double amps) {
  if (d.cableAreaMm2 && d.cableK) {
    const double root = *d.cableK * *d.cableAreaMm2 / amps;
    return root * root;
  }
  return CurveTime(d.curve, amps, true);
}

// The currents a device check looks at: a log grid over the range, the device's own points,
// and each pickup of the relay with a current just below it, where the relay is slowest.
std::vector<double> CheckedCurrents(const Study& study, const StudyDevice& d,
                                    const ProtectionSettings& s, double lowest, double highest) {
  std::vector<double> amps;
  const double decades = std::log10(highest / lowest);
  const int steps = std::max(1, static_cast<int>(std::ceil(decades * kSamplesPerDecade)));
  for (int i = 0; i <= steps; ++i)
    amps.push_back(lowest * std::pow(highest / lowest, double(i) / steps));
  for (const DevicePoint& p : d.curve) amps.push_back(p.amps);
  for (float pickup : {s.ultimateTripCurrent, s.instOvercurrent, s.jamTripCurrent}) {
    const double a = double{pickup} * study.motor.fla;
    amps.push_back(a);
    amps.push_back(std::nextafter(ToSingle(a / study.motor.fla), 0.0f) * study.motor.fla);
  }
  std::erase_if(amps, [&](double a) { return !(a >= lowest && a <= highest); });
  std::sort(amps.begin(), amps.end());
  amps.erase(std::unique(amps.begin(), amps.end()), amps.end());
  return amps;
}

std::string Seconds(double s) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3g s", s);
  return text;
}
// A fraction as percentage points: 0.186 is "18.6 %".
std::string Percent(double f) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3g %%", 100 * f);
  return text;
}
std::string Amps(double a) {
  char text[32];
  std::snprintf(text, sizeof text, "%.4g A", a);
  return text;
}

CheckResult StartCheck(const Study& study, const ProtectionSettings& s) {
  const StudyMotor& m = study.motor;
  const double amps = m.StartingMultiple() * m.fla;
  const double needed = m.accelerationTime * (1 + study.checks.startMargin);
  CheckResult r{"start", CheckVerdict::Pass, std::nullopt, amps, ""};
  const auto trip = RelayTrip(s, MotorPhase::Starting, amps, m.fla);
  if (!trip) {
    r.detail = "the relay does not trip at the starting current " + Amps(amps);
    return r;
  }
  r.margin = *trip - needed;
  r.verdict = *r.margin >= 0 ? CheckVerdict::Pass : CheckVerdict::Fail;
  r.detail = "the relay trips after " + Seconds(*trip) + " at the starting current " + Amps(amps) +
             "; the start needs at least " + Seconds(needed);
  return r;
}

CheckResult InrushCheck(const Study& study, const ProtectionSettings& s) {
  const StudyMotor& m = study.motor;
  const double inrush = m.asymmetry * m.StartingMultiple() * m.fla;
  const double pickup = double{s.instOvercurrent} * m.fla;
  CheckResult r{"inrush", CheckVerdict::Pass, pickup - inrush, inrush, ""};
  r.verdict = *r.margin > 0 ? CheckVerdict::Pass : CheckVerdict::Fail;
  r.detail =
      "the instantaneous pickup " + Amps(pickup) + " against the first cycle's " + Amps(inrush);
  return r;
}

CheckResult StallCheck(const Study& study, const ProtectionSettings& s) {
  const StudyMotor& m = study.motor;
  CheckResult r{"stall", CheckVerdict::Skipped, std::nullopt, std::nullopt, ""};
  const auto stall = m.hotStallTime ? m.hotStallTime : m.coldStallTime;
  if (!stall) {
    r.detail = "the motor has no hot_stall_time or cold_stall_time";
    return r;
  }
  const double amps = m.lockedRotor * m.fla;
  const double limit = *stall * (1 - study.checks.stallMargin);
  r.atAmps = amps;
  const auto trip = RelayTrip(s, MotorPhase::Starting, amps, m.fla);
  const std::string which = m.hotStallTime ? "hot" : "cold";
  if (!trip) {
    r.verdict = CheckVerdict::Fail;
    r.detail = "the relay does not trip at the locked-rotor current " + Amps(amps);
    return r;
  }
  r.margin = limit - *trip;
  r.verdict = *r.margin >= 0 ? CheckVerdict::Pass : CheckVerdict::Fail;
  r.detail = "the relay trips after " + Seconds(*trip) + " at the locked-rotor current " +
             Amps(amps) + "; the " + which + " stall time allows " + Seconds(limit);
  return r;
}

CheckResult ThermalLimitCheck(const Study& study, const ProtectionSettings& s) {
  CheckResult r{"thermal-limit", CheckVerdict::Skipped, std::nullopt, std::nullopt, ""};
  if (study.motor.thermalLimit.empty()) {
    r.detail = "the motor has no thermal_limit points";
    return r;
  }
  r.verdict = CheckVerdict::Pass;
  for (const DevicePoint& p : study.motor.thermalLimit) {
    const auto trip = RelayTrip(s, MotorPhase::Running, p.amps, study.motor.fla);
    if (!trip) {
      r.verdict = CheckVerdict::Fail;
      r.margin.reset();
      r.atAmps = p.amps;
      r.detail = "the relay does not trip at " + Amps(p.amps) + ", a thermal-limit point";
      return r;
    }
    const double margin = p.minSeconds - *trip;
    if (!r.margin || margin < *r.margin) {
      r.margin = margin;
      r.atAmps = p.amps;
      r.detail = "at " + Amps(p.amps) + " the relay trips after " + Seconds(*trip) +
                 "; the motor's limit is " + Seconds(p.minSeconds);
    }
  }
  r.verdict = *r.margin >= 0 ? CheckVerdict::Pass : CheckVerdict::Fail;
  return r;
}

CheckResult DeviceCheck(const Study& study, const StudyDevice& d, const ProtectionSettings& s) {
  const bool upstream = d.role == DeviceRole::Upstream;
  CheckResult r{(upstream ? "upstream:" : "protected:") + d.name, CheckVerdict::Skipped,
                std::nullopt, std::nullopt, ""};
  const double lowest = RelayLowestTrip(s, study.motor.fla), highest = study.HighestAmps();
  if (!(lowest < highest)) {
    r.detail = "the relay's lowest trip current " + Amps(lowest) + " is not below " + Amps(highest);
    return r;
  }
  double relayAtClosest = 0, deviceAtClosest = 0;
  for (double amps : CheckedCurrents(study, d, s, lowest, highest)) {
    const auto device = DeviceTime(d, amps);
    if (!device) continue;
    const auto relay = RelayTrip(s, MotorPhase::Running, amps, study.motor.fla);
    if (!relay) {
      if (upstream) continue;  // coordination counts only where both trip
      r.verdict = CheckVerdict::Fail;
      r.margin.reset();
      r.atAmps = amps;
      r.detail = "the relay does not trip at " + Amps(amps) + ", where " + d.name + " is damaged";
      return r;
    }
    const double margin = *device - *relay - (upstream ? study.checks.cti : 0.0);
    if (!r.margin || margin < *r.margin) {
      r.margin = margin;
      r.atAmps = amps;
      relayAtClosest = *relay;
      deviceAtClosest = *device;
    }
  }
  if (!r.margin) {
    r.detail = "no current from " + Amps(lowest) + " to " + Amps(highest) + " where " +
               (upstream ? "both trip" : d.name + "'s curve is given");
    return r;
  }
  r.verdict = (upstream ? *r.margin >= 0 : *r.margin > 0) ? CheckVerdict::Pass : CheckVerdict::Fail;
  r.detail = "at " + Amps(*r.atAmps) + " the relay trips after " + Seconds(relayAtClosest) +
             (upstream ? ", " + d.name + " after " + Seconds(deviceAtClosest) + " (cti " +
                             Seconds(study.checks.cti) + ")"
                       : ", " + d.name + " is damaged after " + Seconds(deviceAtClosest));
  return r;
}

std::string JsonNumber(const std::optional<double>& v) { return v ? ShortestText(*v) : "null"; }

}  // namespace

const char* CheckVerdictName(CheckVerdict verdict) {
  switch (verdict) {
    case CheckVerdict::Pass: return "pass";
    case CheckVerdict::Fail: return "fail";
    case CheckVerdict::Skipped: break;
  }
  return "skipped";
}

std::vector<CheckResult> RunStudyChecks(const Study& study, const ProtectionSettings& settings) {
  std::vector<CheckResult> results = {StartCheck(study, settings), InrushCheck(study, settings),
                                      StallCheck(study, settings),
                                      ThermalLimitCheck(study, settings)};
  for (const StudyDevice& d : study.devices)
    if (d.role != DeviceRole::Shown) results.push_back(DeviceCheck(study, d, settings));
  for (const StudyRecord& r : study.records) results.push_back(RecordCheck(study, r, settings));
  return results;
}

bool AllPassed(const std::vector<CheckResult>& results) {
  return std::none_of(results.begin(), results.end(),
                      [](const CheckResult& r) { return r.verdict == CheckVerdict::Fail; });
}

std::string CheckMarginText(const CheckResult& r) {
  return !r.margin                       ? "-"
         : r.name == "inrush"            ? Amps(*r.margin)
         : r.name.starts_with("record:") ? Percent(*r.margin)
                                         : Seconds(*r.margin);
}

std::string CheckAtText(const CheckResult& r) { return r.atAmps ? Amps(*r.atAmps) : "-"; }

std::string StudyTable(const Study& study, const std::vector<CheckResult>& results) {
  std::string out;
  if (study.title) out += *study.title + "\n";
  out += "settings " + study.settings + ", full load amps " + Amps(study.motor.fla);
  // The currents again on the CT's secondary, as a relay tester injects them.
  const bool secondary = study.SecondaryAmps(1).has_value();
  if (secondary)
    out += ", CT " + ReadingText(*study.ctPrimary) + "/" + ReadingText(*study.ctSecondary) + " A";
  out += "\n\n";
  char line[512];
  std::snprintf(line, sizeof line, "%-24s %-8s %12s %12s%s  %s\n", "check", "verdict", "margin",
                "at", secondary ? "    secondary" : "", "detail");
  out += line;
  for (const CheckResult& r : results) {
    std::string atSecondary;
    if (secondary) {
      const auto amps = r.atAmps ? study.SecondaryAmps(*r.atAmps) : std::nullopt;
      std::snprintf(line, sizeof line, " %12s", amps ? Amps(*amps).c_str() : "-");
      atSecondary = line;
    }
    std::snprintf(line, sizeof line, "%-24s %-8s %12s %12s%s  ", r.name.c_str(),
                  CheckVerdictName(r.verdict), CheckMarginText(r).c_str(), CheckAtText(r).c_str(),
                  atSecondary.c_str());
    out += line + r.detail + "\n";
  }
  return out;
}

std::string StudyJson(const Study& study, const std::vector<CheckResult>& results) {
  std::string out =
      "{\"title\": " + (study.title ? JsonText(*study.title) : "null") +
      ", \"settings\": " + JsonText(study.settings) +
      ", \"fla\": " + ShortestText(study.motor.fla) + ", \"ct\": " +
      (study.SecondaryAmps(1) ? "{\"primary\": " + ShortestText(*study.ctPrimary) +
                                    ", \"secondary\": " + ShortestText(*study.ctSecondary) + "}"
                              : std::string("null")) +
      ", \"checks\": [";
  for (std::size_t i = 0; i < results.size(); ++i) {
    const CheckResult& r = results[i];
    out += std::string(i ? ",\n  " : "\n  ") + "{\"name\": " + JsonText(r.name) +
           ", \"verdict\": \"" + CheckVerdictName(r.verdict) +
           "\", \"margin\": " + JsonNumber(r.margin) + ", \"at_amps\": " + JsonNumber(r.atAmps) +
           ", \"at_secondary_amps\": " +
           JsonNumber(r.atAmps ? study.SecondaryAmps(*r.atAmps) : std::nullopt) +
           ", \"detail\": " + JsonText(r.detail) + "}";
  }
  return out + "\n]}\n";
}

}  // namespace ovcurve
