#include "curve/curve_plot.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "model/curve_model.h"
#include "model/graph_geometry.h"
#include "session/color_scheme.h"

namespace ovcurve {

namespace {

// Offsets of one curve point; either is missing when the point has no place on a log-log
// graph (a zero, negative or non-finite value, as only a settings file can bring).
struct PointOffsets {
  std::optional<std::int16_t> x, y;
  bool Complete() const { return x && y; }
};

class CurvePlotter {
 public:
  // Each point's offsets are worked out once; most points place more than one mark.
  explicit CurvePlotter(Program& p) : p_(p), d_(p.displayMode) {
    for (std::size_t k = 0; k < kCurvePointCount; ++k)
      at_.values[k] = {TryCurrentToX(d_, p_.curvePoints.values[k].current),
                       TryTimeToY(d_, p_.curvePoints.values[k].time)};
  }

  const PointOffsets& At(CurvePointName k) const { return at_[k]; }

  // A horizontal line of half-length a through (x, y), drawn when the centre keeps the
  // whole marker inside the plotting area, with the area's rows tested by rowMargin.
  void Marker(const PointOffsets& at, int a, int rowMargin) {
    if (!at.Complete()) return;
    const int x = *at.x, y = *at.y;
    if (!(a < x && x < d_.graphWidth - a && rowMargin < y && y < d_.graphHeight - rowMargin))
      return;
    HorizontalLine(x, y, a);
  }

  void Cross(const PointOffsets& at) {
    if (!at.Complete()) return;
    const int x = *at.x, y = *at.y;
    if (!(3 < x && x < d_.graphWidth - 3 && 3 < y && y < d_.graphHeight - 3)) return;
    HorizontalLine(x, y, 3);
    const int px = d_.graphLeft + x, py = d_.graphBottom - y;
    p_.io.DrawLine(px, py - 3, px, py + 3);
  }

  // Pixels at column x from row fromY up to row toY, both included. Only the column is
  // tested against the plotting area, so a run may go on over the frame and off the top of
  // the screen. A run starting below the bottom edge (only a settings file's delays and
  // frequency can ask for one) starts at the edge instead of writing over the labels.
  void Vertical(std::optional<std::int16_t> x, std::optional<std::int16_t> fromY,
                std::optional<std::int16_t> toY) {
    if (!x || !fromY || !toY) return;
    if (!(0 < *x && *x < d_.graphWidth)) return;
    const int lowest = std::max<int>(*fromY, 0);
    // Rows above the screen would plot nothing; the run ends at the top pixel row.
    const int highest = std::min<int>(*toY, d_.graphBottom);
    if (lowest > highest) return;
    const int px = d_.graphLeft + *x;
    p_.io.DrawLine(px, d_.graphBottom - lowest, px, d_.graphBottom - highest);
  }

  // One pixel per row along t = K / I², from the row of point 2 up to that of point 1.
  void ThermalCurve(float k) {
    const std::optional<std::int16_t> fromY = At(CurvePointName::IocOnThermal).y,
                                      toY = At(CurvePointName::UltimateTrip).y;
    const double logK = Log10(k);
    if (!fromY || !toY || !std::isfinite(logK)) return;
    const double perDecade = d_.pixelsPerDecade;
    const double scale = d_.verticalScale;
    // Only rows strictly inside the plotting area are drawn.
    const int lowest = std::max<int>(*fromY, 1);
    const int highest = std::min<int>(*toY, d_.graphHeight - 1);
    for (int y = lowest; y <= highest; ++y) {
      const double x = std::nearbyint((perDecade * (logK + 4) - y / scale) * 0.5);
      if (0 < x && x < d_.graphWidth)
        p_.io.PlotPoint(d_.graphLeft + static_cast<int>(x), d_.graphBottom - y);
    }
  }

 private:
  void HorizontalLine(int x, int y, int a) {
    const int py = d_.graphBottom - y;
    p_.io.DrawLine(d_.graphLeft + x - a, py, d_.graphLeft + x + a, py);
  }

  Program& p_;
  const DisplayMode& d_;
  PerCurvePoint<PointOffsets> at_;
};

// A jam bar at time t is shown only where the jam current lies strictly left of the trip
// curve: the relay would trip on the curve before the jam delay ran out otherwise.
bool JamBarShown(const Program& p, float k, float t) {
  return p.settings.jamTripCurrent < TripCurrentAt(k, p.curvePoints, t);
}

}  // namespace

void DrawProtectionCurve(Program& p) {
  const DisplayMode& d = p.displayMode;
  const ProtectionSettings& s = p.settings;
  const float k = ComputeCurvePoints(s, GraphTopTime(d), p.curvePoints);
  if (!(d.pixelsPerDecade > 0 && d.verticalScale > 0 && std::isfinite(d.verticalScale)))
    return;  // a screen without the graph's geometry has nowhere to draw
  CurvePlotter plot(p);
  const float tenPercent = 0.1f;
  const bool underload = s.underloadTripCurrent > tenPercent;
  const bool jam = s.jamTripCurrent > tenPercent;

  UseColor(p, kCommandColor);
  plot.Cross(plot.At(CurvePointName::LockedRotor));
  plot.Marker(plot.At(CurvePointName::IocDelay), 6, 3);
  if (underload) plot.Marker(plot.At(CurvePointName::UnderloadStart), 4, 3);
  if (jam && s.jamStartDelay > 0 && JamBarShown(p, k, p.curvePoints[CurvePointName::JamStart].time))
    plot.Marker(plot.At(CurvePointName::JamStart), 4, 3);
  if (underload) plot.Marker(plot.At(CurvePointName::UnderloadRun), 8, 3);
  if (jam && s.jamRunDelay > 0 && JamBarShown(p, k, p.curvePoints[CurvePointName::JamRun].time))
    plot.Marker(plot.At(CurvePointName::JamRun), 8, 3);

  UseColor(p, kValueColor);
  const std::optional<std::int16_t> top = d.graphHeight;
  plot.Vertical(plot.At(CurvePointName::IocDelay).x, plot.At(CurvePointName::IocDelay).y,
                plot.At(CurvePointName::IocOnThermal).y);
  plot.ThermalCurve(k);
  plot.Vertical(plot.At(CurvePointName::UltimateTrip).x, plot.At(CurvePointName::UltimateTrip).y,
                top);
  if (underload) {
    const CurvePointName lower = s.underloadStartDelay < s.underloadRunDelay
                                     ? CurvePointName::UnderloadStart
                                     : CurvePointName::UnderloadRun;
    plot.Vertical(plot.At(CurvePointName::UnderloadStart).x, plot.At(lower).y, top);
  }
  const CurvePointName jamLower =
      s.jamStartDelay < s.jamRunDelay ? CurvePointName::JamStart : CurvePointName::JamRun;
  plot.Vertical(plot.At(CurvePointName::JamStart).x, plot.At(jamLower).y,
                plot.At(CurvePointName::JamTop).y);
}

}  // namespace ovcurve
