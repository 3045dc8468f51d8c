// The curve on an HP LaserJet: a PCL raster at 150 dots per inch, one row at a time from
// 1000 s at the top of the page to 0.01 s, each row behind a 12-character text label that
// the printer sets at the row's height.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "curve/curve_model.h"
#include "curve/graph_geometry.h"
#include "exact/single_precision.h"
#include "print/print_scale.h"
#include "print/printouts.h"
#include "print/raster_math.h"
#include "print/title_lines.h"

namespace ovcurve {
namespace {

constexpr std::size_t kLabelWidth = 12;
constexpr std::size_t kMarginBytes = 25;  // 200 blank dots left of the graph

class LaserJetRow {
 public:
  LaserJetRow(Program& p, float scale, float k) : p_(p), scale_(scale), logK_(Log10(k)) {
    bytes_ = RasterRound(scale * 225.0 / 4.0 + 1.0);
    line_.assign(kLabelWidth, ' ');
    line_ += "\x1b*b" + std::to_string(bytes_ + static_cast<int>(kMarginBytes)) + "W";
    line_.append(kMarginBytes, '\0');
    graphStart_ = line_.size();
    line_.append(static_cast<std::size_t>(bytes_), '\0');
    line_ += "\r\n";
    row_ = reinterpret_cast<std::uint8_t*>(line_.data() + graphStart_);
  }

  int Bytes() const { return bytes_; }

  int X(float current) const {
    return RasterRound((Log10(current) * 150.0 + 150.0) * scale_);
  }
  int ThermalX(double y) const {
    return RasterRound(((y / 100.0 - logK_) * -75.0 + 150.0) * scale_);
  }

  void Start(std::uint8_t fill) {
    std::fill(row_, row_ + bytes_, fill);
    line_.replace(0, kLabelWidth, kLabelWidth, ' ');
  }
  void SetLabel(const std::string& label) { line_.replace(0, kLabelWidth, label); }
  void Set(int from, int to) { SetRowDots(row_, bytes_, from, to); }
  void SetAround(int centre, int halfWidth) { SetRowAround(row_, bytes_, centre, halfWidth); }

  // The right frame edge, then the row to the printer.
  void Send() {
    row_[bytes_ - 1] |= 1;
    p_.io.PrinterWrite(line_);
  }

 private:
  Program& p_;
  float scale_;
  double logK_;
  int bytes_ = 0;
  std::size_t graphStart_ = 0;
  std::string line_;
  std::uint8_t* row_ = nullptr;
};

std::string GridLabel(float r) {
  const std::string power = PowerOfTenText(r);
  if (!power.empty()) return std::string(kLabelWidth - power.size(), ' ') + power;
  if (r == 4.0f) return "TIME (sec)  ";
  return std::string(kLabelWidth, ' ');
}

// A jam or underload line: from just below the lower delay up to its top point, with a
// 17-dot bar at the start delay and a 27-dot bar at the run delay.
void DrawDelayFeature(LaserJetRow& row, double y, double rowStep, double startL,
                      double runL, double topL, float current) {
  if (!(y > LowerOf(runL, startL) - 2.1 * rowStep && y < topL)) return;
  int w = 2;
  if (std::fabs(y - startL) < 2.1 * rowStep) w = 8;
  if (std::fabs(y - runL) < 2.1 * rowStep) w = 13;
  row.SetAround(row.X(current), w);
}

}  // namespace

void PrintLaserJetCurve(Program& p) {
  const ProtectionSettings& s = p.settings;
  const float k = RecomputeForPrintout(s, 1000.0f, p.curvePoints);
  const CurvePoints& pts = p.curvePoints;
  std::array<double, 11> lt{};
  for (int i = 1; i <= 10; ++i) lt[i] = HundredthsOfDecade(pts(i).time);

  const float scale = UsablePrintScale(p.printScale);
  const float step = ToSingle(-(0.6666667f / static_cast<double>(scale)));
  const double rowStep = std::fabs(static_cast<double>(step));
  LaserJetRow row(p, scale, k);

  std::array<int, 28> gridColumns{};
  {
    std::size_t i = 0;
    for (int decade = 1; decade <= 100; decade *= 10)
      for (int m = 1; m <= 9; ++m)
        gridColumns[i++] = row.X(static_cast<float>(decade * m) / 10.0f);
    gridColumns[i] = row.X(1000.0f / 10.0f);
  }
  const int ultimateX = row.X(pts(1).current);
  const int iocX = row.X(pts(2).current);
  const int stallX = std::isnan(lt[3]) ? kNoPosition : row.ThermalX(lt[3]);

  p.io.PrinterWrite("\x1b" "E\r\n");
  p.io.PrinterWrite("\x1b*r3F");
  p.io.PrinterWrite("\x1b*t150R");
  p.io.PrinterWrite("\x1b&l0C");
  p.io.PrinterWrite("\x1b*b0M");
  p.io.PrinterWrite("\x1b*p0Y");
  p.io.PrinterWrite("\x1b*r1A");

  double lastGridL = 0;
  for (float y = 300.0f; y >= -200.0f; y = ToSingle(static_cast<double>(y) + step)) {
    const float r = NearestRoundValue(std::pow(10.0, y / 100.0));
    const double lr = HundredthsOfDecade(r);
    if (std::fabs(y - lr) < 0.51 * rowStep && lr != lastGridL) {
      row.Start(255);
      row.SetLabel(GridLabel(r));
      lastGridL = lr;
      row.Send();
      continue;
    }
    row.Start(0);
    for (int column : gridColumns) row.Set(column, column);

    if (y > lt[1]) {
      row.SetAround(ultimateX, 2);
    } else if (lt[2] <= y && y <= lt[1]) {
      row.SetAround(row.ThermalX(y), 2);
    } else if (lt[4] - 1.1 * rowStep <= y && y <= lt[2]) {
      row.SetAround(iocX, std::fabs(y - lt[4]) < 3.1 * rowStep ? 25 : 2);
    }
    const double fromStall = std::fabs(y - lt[3]);
    if (fromStall < 13.1 * rowStep) row.SetAround(stallX, fromStall < 1.1 * rowStep ? 13 : 1);
    DrawDelayFeature(row, y, rowStep, lt[6], lt[9], lt[7], pts(6).current);
    if (s.underloadTripCurrent > 0.1f)
      DrawDelayFeature(row, y, rowStep, lt[5], lt[8], lt[10], pts(5).current);
    row.Send();
  }
  row.Start(255);
  row.Send();

  p.io.PrinterWrite("\x1b*rB\r\n");
  p.io.PrinterWrite("\x1b&l6D\r\n");
  SendTitleLines(p, scale);
  p.io.PrinterWrite("\x1b" "E\r\n");
}

}  // namespace ovcurve
