#include "study/sheet/study_overlays.h"

#include <algorithm>
#include <cmath>

#include "analysis/curve_features.h"
#include "analysis/number_output.h"

namespace ovcurve {

namespace {

// The printouts' times, which every sheet covers at least: 0.01 s to 1000 s.
constexpr int kLowestTimeDecade = -2, kHighestTimeDecade = 3;
// The most decades a sheet shows on each axis, so that a decade stays wide enough to read;
// beyond them the low currents and the long times go, where the checks look least.
constexpr int kMostAmpsDecades = 6, kMostTimeDecades = 8;
// A cable's damage curve is drawn through this many points a decade: it is straight on
// log-log axes, so two would do, but its ends must meet the graph's edges.
constexpr int kCableSamplesPerDecade = 4;
// The line frequencies' cycles.
constexpr double kSixtyHertzCycle = 1.0 / 60, kFiftyHertzCycle = 1.0 / 50;

constexpr Color kBlack{0, 0, 0}, kBlue{0.05, 0.25, 0.75}, kGreen{0.0, 0.5, 0.2},
    kRed{0.8, 0.1, 0.1}, kOrange{0.85, 0.45, 0.0}, kPurple{0.5, 0.15, 0.6}, kBrown{0.55, 0.3, 0.1},
    kGrey{0.4, 0.4, 0.4};

// The devices' styles by role, taken in turn by the devices of that role: a colour and a dash
// each, so that two devices differ on a sheet printed in black too.
const OverlayStyle kUpstreamStyles[] = {
    {kRed, {6, 2, 1.5, 2}, 1.1, false},
    {kPurple, {2, 1.5}, 1.1, false},
    {kRed, {9, 2}, 1.1, false},
};
const OverlayStyle kProtectedStyles[] = {
    {kBrown, {10, 2, 2, 2, 2, 2}, 1.1, false},
    {kOrange, {3, 3}, 1.1, false},
    {kBrown, {1, 1.5}, 1.1, false},
};
const OverlayStyle kShownStyles[] = {
    {kGrey, {4, 2}, 0.9, false},
    {kGrey, {1, 2}, 0.9, false},
    {kGrey, {8, 2, 1, 2}, 0.9, false},
};

// Of values Widen has let through (finite, above zero, within the study file's bounds).
int FloorDecade(double value) { return static_cast<int>(std::floor(std::log10(value))); }
int CeilDecade(double value) { return static_cast<int>(std::ceil(std::log10(value))); }

// Whether a value can stand on a log axis (finite and above zero).
bool Positive(double value) { return std::isfinite(value) && value > 0; }

void Widen(double value, double& low, double& high) {
  if (!Positive(value)) return;
  low = std::min(low, value);
  high = std::max(high, value);
}

const char* RoleText(DeviceRole role) {
  switch (role) {
    case DeviceRole::Upstream: return "upstream";
    case DeviceRole::Protected: return "protected";
    case DeviceRole::Shown: break;
  }
  return "shown";
}

OverlayStyle DeviceStyle(const StudyDevice& d, std::size_t ofRole) {
  const auto pick = [ofRole](const auto& styles) { return styles[ofRole % std::size(styles)]; };
  switch (d.role) {
    case DeviceRole::Upstream: return pick(kUpstreamStyles);
    case DeviceRole::Protected: return pick(kProtectedStyles);
    case DeviceRole::Shown: break;
  }
  return pick(kShownStyles);
}

Overlay RelayOverlay(const Study& study, const ProtectionSettings& settings,
                     const GraphRange& range) {
  Overlay relay{"relay (" + study.settings + ")", {kBlack, {}, 1.4, false}, {}, {}};
  const double fla = study.motor.fla;
  const float top = static_cast<float>(std::pow(10.0, range.highTimeDecade));
  for (const CurveFeature& f : CurveFeatures(settings, top)) {
    if (f.points.size() == 1) {
      // The screen's marks: a cross at the stall point, a level tick at each delay.
      relay.markers.push_back({{f.points[0].current * fla, f.points[0].time},
                               f.element == "stall" ? Marker::Plus : Marker::Tick,
                               MarkerHalfLength(f.element)});
      continue;
    }
    std::vector<AmpsTime> line;
    for (const CurvePoint& p : f.points) line.push_back({p.current * fla, p.time});
    relay.lines.push_back(std::move(line));
  }
  return relay;
}

std::vector<Overlay> MotorOverlays(const Study& study, const ProtectionSettings& settings,
                                   const GraphRange& range) {
  const StudyMotor& m = study.motor;
  const double starting = m.StartingMultiple() * m.fla;
  const double top = std::pow(10.0, range.highTimeDecade);
  const double bottom = std::pow(10.0, range.lowTimeDecade);
  std::vector<Overlay> out;
  // Full load until the motor is up to speed, the starting current for the acceleration time.
  out.push_back(
      {"motor start: " + ReadingText(starting) + " A for " + ReadingText(m.accelerationTime) + " s",
       {kBlue, {6, 3}, 1.2, false},
       {{{m.fla, top},
         {m.fla, m.accelerationTime},
         {starting, m.accelerationTime},
         {starting, bottom}}},
       {},
       Marker::None});
  out.push_back({"inrush: " + ReadingText(m.asymmetry * starting) + " A, first cycle",
                 {kBlue, {}, 0.8, true},
                 {},
                 {{{m.asymmetry * starting, OneCycle(settings)}, Marker::Diamond}},
                 Marker::Diamond});
  const double lockedRotor = m.lockedRotor * m.fla;
  if (m.hotStallTime)
    out.push_back({"hot stall: " + ReadingText(*m.hotStallTime) + " s",
                   {kRed, {}, 0.8, true},
                   {},
                   {{{lockedRotor, *m.hotStallTime}, Marker::Triangle}},
                   Marker::Triangle});
  if (m.coldStallTime)
    out.push_back({"cold stall: " + ReadingText(*m.coldStallTime) + " s",
                   {kBlue, {}, 0.8, false},
                   {},
                   {{{lockedRotor, *m.coldStallTime}, Marker::InvertedTriangle}},
                   Marker::InvertedTriangle});
  if (!m.thermalLimit.empty()) {
    Overlay limit{
        "motor thermal limit", {kGreen, {5, 2, 1, 2}, 1.1, false}, {}, {}, Marker::Square};
    std::vector<AmpsTime> line;
    for (const DevicePoint& p : m.thermalLimit) {
      line.push_back({p.amps, p.minSeconds});
      limit.markers.push_back({line.back(), Marker::Square});
    }
    if (line.size() > 1) limit.lines.push_back(std::move(line));
    out.push_back(std::move(limit));
  }
  return out;
}

Overlay DeviceOverlay(const StudyDevice& d, std::size_t ofRole, const GraphRange& range) {
  Overlay o{d.name + " (" + RoleText(d.role) + ")", DeviceStyle(d, ofRole), {}, {}, Marker::None};
  if (d.cableAreaMm2 && d.cableK) {
    o.label = d.name + " (" + RoleText(d.role) + ", cable " + ReadingText(*d.cableAreaMm2) +
              " mm2, k " + ReadingText(*d.cableK) + ")";
    std::vector<AmpsTime> line;
    const int steps = (range.highAmpsDecade - range.lowAmpsDecade) * kCableSamplesPerDecade;
    for (int i = 0; i <= steps; ++i) {
      const double amps =
          std::pow(10.0, range.lowAmpsDecade + static_cast<double>(i) / kCableSamplesPerDecade);
      const double root = *d.cableK * *d.cableAreaMm2 / amps;
      line.push_back({amps, root * root});
    }
    o.lines.push_back(std::move(line));
    return o;
  }
  std::vector<AmpsTime> low, high;
  bool band = false;
  for (const DevicePoint& p : d.curve) {
    low.push_back({p.amps, p.minSeconds});
    high.push_back({p.amps, p.maxSeconds});
    band = band || p.maxSeconds != p.minSeconds;
  }
  if (d.curve.size() == 1) {
    o.legendMarker = Marker::Cross;
    o.markers.push_back({low.front(), Marker::Cross});
    if (band) o.markers.push_back({high.front(), Marker::Cross});
    return o;
  }
  o.lines.push_back(std::move(low));
  if (band) {
    o.label += ", band";
    o.lines.push_back(std::move(high));
  }
  return o;
}

}  // namespace

double OneCycle(const ProtectionSettings& settings) {
  return settings.lineFrequency == "50" ? kFiftyHertzCycle : kSixtyHertzCycle;
}

GraphRange StudyGraphRange(const Study& study, const ProtectionSettings& settings) {
  const StudyMotor& m = study.motor;
  // Half the FLA at least, so that the starting curve's full-load line stands clear of the
  // graph's edge.
  double lowAmps = m.fla / 2, highAmps = std::max(m.fla, study.HighestAmps());
  Widen(m.asymmetry * m.StartingMultiple() * m.fla, lowAmps, highAmps);
  Widen(m.lockedRotor * m.fla, lowAmps, highAmps);
  for (float pickup : {settings.instOvercurrent, settings.jamTripCurrent})
    Widen(double{pickup} * m.fla, lowAmps, highAmps);
  double lowTime = std::pow(10.0, kLowestTimeDecade), highTime = std::pow(10.0, kHighestTimeDecade);
  Widen(m.accelerationTime, lowTime, highTime);
  for (const auto& t : {m.hotStallTime, m.coldStallTime})
    if (t) Widen(*t, lowTime, highTime);
  for (const DevicePoint& p : m.thermalLimit) {
    Widen(p.amps, lowAmps, highAmps);
    Widen(p.minSeconds, lowTime, highTime);
  }
  for (const StudyDevice& d : study.devices)
    for (const DevicePoint& p : d.curve) {
      Widen(p.amps, lowAmps, highAmps);
      Widen(p.minSeconds, lowTime, highTime);
      Widen(p.maxSeconds, lowTime, highTime);
    }
  GraphRange r{FloorDecade(lowAmps), CeilDecade(highAmps), FloorDecade(lowTime),
               CeilDecade(highTime)};
  if (r.highAmpsDecade == r.lowAmpsDecade) ++r.highAmpsDecade;
  r.lowAmpsDecade = std::max(r.lowAmpsDecade, r.highAmpsDecade - kMostAmpsDecades);
  // Long times give way before short ones: the relay's delays and the coordination sit low.
  r.highTimeDecade = std::min(r.highTimeDecade, r.lowTimeDecade + kMostTimeDecades);
  return r;
}

std::vector<Overlay> StudyOverlays(const Study& study, const ProtectionSettings& settings,
                                   const GraphRange& range) {
  std::vector<Overlay> out = {RelayOverlay(study, settings, range)};
  for (Overlay& o : MotorOverlays(study, settings, range)) out.push_back(std::move(o));
  std::size_t ofRole[3] = {0, 0, 0};
  for (const StudyDevice& d : study.devices)
    out.push_back(DeviceOverlay(d, ofRole[static_cast<int>(d.role)]++, range));
  return out;
}

}  // namespace ovcurve
