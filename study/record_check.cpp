#include "study/record_check.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>

#include "analysis/trip_times.h"
#include "exact/single_precision.h"
#include "model/curve_model.h"

namespace ovcurve {
namespace {

// The top of the graph plays no part in the thermal constant; any value serves.
constexpr float kAnyTopTime = 1000.0f;

std::string Figure(const char* format, double v) {
  char text[48];
  std::snprintf(text, sizeof text, format, v);
  return text;
}

// A delayed element in the starting phase: how long the current has stayed at or above its
// pickup, the longest such stretch, and the moment its delay ran out, if it did.
struct DelayedElement {
  DelayedElement(const char* n, float p, std::optional<float> d) : name(n), pickup(p), delay(d) {}

  const char* name;
  float pickup;
  std::optional<float> delay;  // none: the element does not trip at all
  double held = 0, longest = 0;
  std::optional<double> ranOutAt, ranOutAmps;

  void Add(float multiple, const RecordSpan& span) {
    if (!(multiple >= pickup) || !delay) {
      held = 0;
      return;
    }
    const double before = held;
    held += span.seconds;
    longest = std::max(longest, held);
    if (!ranOutAt && held >= *delay) {
      ranOutAt = span.start + std::max(0.0, double{*delay} - before);
      ranOutAmps = span.amps;
    }
  }
  std::string Text() const {
    if (!delay) return std::string(name) + " does not trip";
    return std::string(name) + " " + Figure("%.3g s", longest) + " of its " +
           Figure("%.3g s", double{*delay}) + " delay";
  }
};

// The thermal element under the I²t model: the running ∫ I² dt (I in multiples of FLA)
// while the current stays at or above the ultimate trip current, from zero again below it,
// as the curve times a current held from rest; and its largest value.
struct ThermalEstimate {
  ThermalEstimate(float p, double k) : pickup(p), constant(k) {}

  float pickup;
  double constant;  // K, multiples² × s: the curve trips after K / I² at a steady I
  double running = 0, runningSeconds = 0;
  double largest = 0, largestSeconds = 0;
  bool trips = false;  // whether the running integral reached K, and when
  double tripAt = 0;

  void Add(float multiple, double exactMultiple, const RecordSpan& span) {
    if (!(multiple >= pickup)) {
      running = runningSeconds = 0;
      return;
    }
    const double heat = exactMultiple * exactMultiple;
    const double before = running;
    running += heat * span.seconds;
    runningSeconds += span.seconds;
    if (running > largest) {
      largest = running;
      largestSeconds = runningSeconds;
    }
    if (!trips && running >= constant) {
      trips = true;
      tripAt = span.start + (constant - before) / heat;
    }
  }
  double Used() const { return largest / constant; }
};

}  // namespace

CheckResult RecordCheck(const Study& study, const StudyRecord& record,
                        const ProtectionSettings& s) {
  const double fla = study.motor.fla;
  const double limit = 1 / (1 + study.checks.startMargin);
  CurvePoints points;
  const float k = ComputeCurvePoints(s, kAnyTopTime, points);
  DelayedElement elements[] = {
      {"ioc", s.instOvercurrent,
       TripAt(s, MotorPhase::Starting, s.instOvercurrent).Of(TripElement::Ioc)},
      {"jam", s.jamTripCurrent,
       TripAt(s, MotorPhase::Starting, s.jamTripCurrent).Of(TripElement::Jam)},
  };
  ThermalEstimate thermal{s.ultimateTripCurrent, double{k}};
  for (const RecordSpan& span : record.start) {
    const double exact = span.amps / fla;
    const float multiple = ToSingle(exact);
    for (DelayedElement& e : elements) e.Add(multiple, span);
    thermal.Add(multiple, exact, span);
  }

  CheckResult r{"record:" + record.name, CheckVerdict::Pass, std::nullopt, std::nullopt, ""};
  const double used = thermal.Used();
  std::string capacity = "thermal capacity used " + Figure("%.1f %%", 100 * used) + " of at most " +
                         Figure("%.1f %%", 100 * limit) +
                         " (an estimate under the I²t model the curve is drawn from";
  if (thermal.largest > 0) {
    r.atAmps = fla * std::sqrt(thermal.largest / thermal.largestSeconds);
    capacity += ", over " + Figure("%.3g s", thermal.largestSeconds) + " at " +
                Figure("%.4g A", *r.atAmps) + " equivalent)";
  } else {
    capacity += "; never at the ultimate trip current)";
  }
  if (thermal.trips)
    capacity +=
        "; the thermal element trips " + Figure("%.3g s", thermal.tripAt) + " into the record";
  const std::string delays = elements[0].Text() + ", " + elements[1].Text();
  for (const DelayedElement& e : elements) {
    if (!e.ranOutAt) continue;
    r.verdict = CheckVerdict::Fail;
    r.atAmps = e.ranOutAmps;
    r.detail = "the " + std::string(e.name) + " element's " + Figure("%.3g s", double{*e.delay}) +
               " delay runs out " + Figure("%.3g s", *e.ranOutAt) + " into the record, at " +
               Figure("%.4g A", *e.ranOutAmps) + "; " + capacity;
    return r;
  }
  r.margin = limit - used;
  r.verdict = *r.margin >= 0 ? CheckVerdict::Pass : CheckVerdict::Fail;
  r.detail = capacity + "; " + delays;
  return r;
}

}  // namespace ovcurve
