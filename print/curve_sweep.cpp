#include "print/curve_sweep.h"

#include <array>
#include <cmath>

#include "exact/log10.h"
#include "exact/single_precision.h"
#include "model/curve_model.h"
#include "print/printouts.h"
#include "print/raster_math.h"

namespace ovcurve {
namespace {

// The sweep runs in hundredths of a decade of time: 300 is 1000 s, -200 is 0.01 s.
constexpr float kTopRow = 300.0f;
constexpr float kBottomRow = -200.0f;

// Tolerances in rows. A row is a grid line when a grid value lies within half a row of it;
// the extra hundredth keeps a value that falls exactly half-way from being missed by both
// rows about it.
constexpr double kGridRows = 0.51;
// The IOC vertical reaches a row past its trip time so that it meets the trip mark.
constexpr double kIocBelowRows = 1.1;
// The IOC trip mark is about three rows high on either side of the trip time.
constexpr double kIocMarkRows = 3.1;
// The stall cross bar is the row or two nearest the stall time.
constexpr double kStallBarRows = 1.1;
// A delay feature's vertical starts two rows below its lower delay, and its bars are about
// two rows high on either side of their delays.
constexpr double kDelayBarRows = 2.1;

// Half widths in dots: the curve and the delay verticals 5 dots wide, the IOC trip mark 51
// dots, the stall cross upright 3 dots.
constexpr int kLineHalfWidth = 2;
constexpr int kIocMarkHalfWidth = 25;
constexpr int kStallArmHalfWidth = 1;

class Sweep {
 public:
  Sweep(const SweepDescription& d, const ProtectionSettings& s, float scale, SweepRaster& raster)
      : d_(d), s_(s), scale_(scale), raster_(raster) {
    logK_ = Log10(ComputeCurvePoints(s, kPrintoutTopTime, pts_));
    for (std::size_t i = 0; i < kCurvePointCount; ++i)
      lt_.values[i] = HundredthsOfDecade(pts_.values[i].time);
    const float step = ToSingle(-(d.rowStepAtOneInch / static_cast<double>(scale)));
    step_ = step;
    rowStep_ = std::fabs(static_cast<double>(step));

    // Vertical grid columns, 1 to 9 times each power of ten from 0.1 to 100 times FLA; one
    // that falls just past the raster's last dot is drawn on it.
    std::size_t i = 0;
    for (int decade = 1; decade <= 100; decade *= 10)
      for (int m = 1; m <= 9; ++m) gridColumns_[i++] = X(static_cast<float>(decade * m) / 10.0f);
    gridColumns_[i] = X(1000.0f / 10.0f);
    for (int& c : gridColumns_)
      if (c == raster.Columns()) c = raster.Columns() - 1;
    ultimateX_ = X(pts_[CurvePointName::UltimateTrip].current);
    iocX_ = X(pts_[CurvePointName::IocOnThermal].current);
    stallX_ = std::isnan(lt_[CurvePointName::LockedRotor])
                  ? kNoPosition
                  : ThermalX(lt_[CurvePointName::LockedRotor]);
  }

  void Run() {
    double lastGridRow = 0;
    for (float a = kTopRow; a >= kBottomRow; a = ToSingle(static_cast<double>(a) + step_)) {
      const float gridValue = NearestRoundValue(std::pow(10.0, a / 100.0));
      const double e = HundredthsOfDecade(gridValue);
      if (std::fabs(a - e) < kGridRows * rowStep_ && e != lastGridRow) {
        raster_.GridRow(gridValue);
        lastGridRow = e;
      } else {
        DrawRow(a);
      }
      raster_.EndRow();
    }
  }

 private:
  // Column of a current in multiples of FLA.
  int X(float current) const {
    return RasterRound((d_.dotsPerDecade * Log10(current) + d_.dotsPerDecade) * scale_);
  }
  // Column of the thermal curve at row position a: time falls as the square of the
  // current, so a decade of time is half a decade of current.
  int ThermalX(double a) const {
    return RasterRound(((a / 100.0 - logK_) * (-d_.dotsPerDecade / 2) + d_.dotsPerDecade) * scale_);
  }
  void SetAround(int centre, int halfWidth) {
    if (centre == kNoPosition) return;
    raster_.Set(centre - halfWidth, centre + halfWidth);
  }

  void DrawRow(double a) {
    raster_.SetEach(gridColumns_);

    if (a > lt_[CurvePointName::UltimateTrip]) {
      SetAround(ultimateX_, kLineHalfWidth);
    } else if (lt_[CurvePointName::IocOnThermal] <= a && a <= lt_[CurvePointName::UltimateTrip]) {
      SetAround(ThermalX(a), kLineHalfWidth);
    } else if (lt_[CurvePointName::IocDelay] - kIocBelowRows * rowStep_ <= a &&
               a <= lt_[CurvePointName::IocOnThermal]) {
      SetAround(iocX_, std::fabs(a - lt_[CurvePointName::IocDelay]) < kIocMarkRows * rowStep_
                           ? kIocMarkHalfWidth
                           : kLineHalfWidth);
    }

    const double fromStall = std::fabs(a - lt_[CurvePointName::LockedRotor]);
    if (fromStall < d_.stallArmRows * rowStep_)
      SetAround(stallX_,
                fromStall < kStallBarRows * rowStep_ ? d_.stallBarHalfWidth : kStallArmHalfWidth);

    if (!d_.jamNeedsCurrentAboveTenth || s_.jamTripCurrent > 0.1f)
      DrawDelayFeature(a, lt_[CurvePointName::JamStart], lt_[CurvePointName::JamRun],
                       lt_[CurvePointName::JamTop], pts_[CurvePointName::JamStart].current);
    if (s_.underloadTripCurrent > 0.1f)
      DrawDelayFeature(a, lt_[CurvePointName::UnderloadStart], lt_[CurvePointName::UnderloadRun],
                       lt_[CurvePointName::UnderloadTop],
                       pts_[CurvePointName::UnderloadStart].current);
  }

  // A delay feature (jam or underload): the vertical from the top point down to just below
  // the lower delay, a short bar at the start delay and a longer one at the run delay.
  void DrawDelayFeature(double a, double start, double run, double top, float current) {
    if (!(a > LowerOf(start, run) - kDelayBarRows * rowStep_ && a < top)) return;
    int w = kLineHalfWidth;
    if (std::fabs(a - start) < kDelayBarRows * rowStep_) w = d_.startBarHalfWidth;
    if (std::fabs(a - run) < kDelayBarRows * rowStep_) w = d_.runBarHalfWidth;
    SetAround(X(current), w);
  }

  const SweepDescription& d_;
  const ProtectionSettings& s_;
  float scale_;
  SweepRaster& raster_;
  CurvePoints pts_;
  double logK_ = 0;
  PerCurvePoint<double> lt_;
  float step_ = 0;
  double rowStep_ = 0;
  std::array<int, 28> gridColumns_{};
  int ultimateX_ = 0, iocX_ = 0, stallX_ = 0;
};

}  // namespace

void SweepCurve(const SweepDescription& printer, const ProtectionSettings& settings, float scale,
                SweepRaster& raster) {
  Sweep(printer, settings, scale, raster).Run();
}

}  // namespace ovcurve
