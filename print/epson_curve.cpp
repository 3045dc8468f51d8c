// The curve on an Epson/IBM 8-pin dot-matrix printer: 120 dots per inch across, 72 dot
// rows per inch down, swept from 1000 s at the top to 0.01 s, sent one eight-row band at a
// time as a text line of a 12-character label and a double-density bit image.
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
constexpr std::size_t kGraphicsStart = kLabelWidth + 4;  // behind ESC "L" and the count

class EpsonRaster {
 public:
  EpsonRaster(Program& p, float scale, float k) : p_(p), scale_(scale), logK_(Log10(k)) {
    q_ = RasterRound(scale * 360.0);
    line_.assign(kGraphicsStart + static_cast<std::size_t>(q_) + 2, '\0');
    line_[kLabelWidth] = 27;
    line_[kLabelWidth + 1] = 'L';
    line_[kLabelWidth + 2] = static_cast<char>(q_ % 256);
    line_[kLabelWidth + 3] = static_cast<char>(q_ / 256);
    line_[line_.size() - 2] = '\r';
    line_[line_.size() - 1] = '\n';
    band_ = reinterpret_cast<std::uint8_t*>(line_.data() + kGraphicsStart);
    ClearBand();
  }

  int Columns() const { return q_; }

  // Column of a current in multiples of FLA.
  int X(float current) const {
    return RasterRound((120.0 * Log10(current) + 120.0) * scale_);
  }
  // Column of the thermal curve at row position a.
  int ThermalX(double a) const {
    return RasterRound(((a / 100.0 - logK_) * -60.0 + 120.0) * scale_);
  }

  void Set(int from, int to) { SetColumns(band_, q_, from, to, bit_); }
  void SetAround(int centre, int halfWidth) {
    ovcurve::SetAround(band_, q_, centre, halfWidth, bit_);
  }
  void SetLabel(const std::string& label) { label_ = label; }

  // Ends the row; a full band goes to the printer with the graph's right edge.
  void EndRow() {
    bit_ >>= 1;
    if (bit_ != 0) return;
    band_[q_ - 1] = 255;
    Send();
    ClearBand();
  }

  // The last band: the rows drawn so far, the bottom edge one row below them.
  void Close() {
    band_[q_ - 1] = static_cast<std::uint8_t>(256 - bit_);
    Set(0, q_ - 1);
    Send();
  }

 private:
  void ClearBand() {
    std::fill(band_, band_ + q_, std::uint8_t{0});
    label_.assign(kLabelWidth, ' ');
    bit_ = 128;
  }
  void Send() {
    line_.replace(0, kLabelWidth, label_);
    p_.io.PrinterWrite(line_);
  }

  Program& p_;
  float scale_;
  double logK_;
  int q_ = 0;
  std::string line_;
  std::uint8_t* band_ = nullptr;
  std::string label_;
  std::uint8_t bit_ = 128;
};

// The label a grid line puts in front of its band, or empty to leave the band's label.
std::string GridLabel(float q) {
  const std::string power = PowerOfTenText(q);
  if (!power.empty()) {
    std::string label(kLabelWidth - 1 - power.size(), ' ');
    return label + power + " ";
  }
  if (q == 4.0f) return "TIME (sec)  ";
  return {};
}

// A delay feature (jam or underload): the vertical from the top point down to just below
// the lower delay, a short bar at the start delay and a longer one at the run delay.
void DrawDelayFeature(EpsonRaster& raster, double a, double rowStep, double startLt,
                      double runLt, double topLt, float current) {
  const double lowest = LowerOf(startLt, runLt);
  if (!(a > lowest - 2.1 * rowStep && a < topLt)) return;
  int w = 2;
  if (std::fabs(a - startLt) < 2.1 * rowStep) w = 6;
  if (std::fabs(a - runLt) < 2.1 * rowStep) w = 9;
  raster.SetAround(raster.X(current), w);
}

}  // namespace

void PrintEpsonCurve(Program& p) {
  const ProtectionSettings& s = p.settings;
  const float k = RecomputeForPrintout(s, 1000.0f, p.curvePoints);
  const CurvePoints& pts = p.curvePoints;
  std::array<double, 11> lt{};
  for (int i = 1; i <= 10; ++i) lt[i] = HundredthsOfDecade(pts(i).time);

  const float scale = UsablePrintScale(p.printScale);
  const float step = ToSingle(-(1.3888888f / static_cast<double>(scale)));
  const double rowStep = std::fabs(static_cast<double>(step));
  EpsonRaster raster(p, scale, k);
  const int q = raster.Columns();

  // Vertical grid columns, 1 to 9 times each power of ten from 0.1 to 100 times FLA.
  std::array<int, 28> gridColumns{};
  {
    std::size_t i = 0;
    for (int decade = 1; decade <= 100; decade *= 10)
      for (int m = 1; m <= 9; ++m)
        gridColumns[i++] = raster.X(static_cast<float>(decade * m) / 10.0f);
    gridColumns[i] = raster.X(1000.0f / 10.0f);
    for (int& c : gridColumns)
      if (c == q) c = q - 1;
  }
  const int ultimateX = raster.X(pts(1).current);
  const int iocX = raster.X(pts(2).current);
  const int stallX = std::isnan(lt[3]) ? kNoPosition : raster.ThermalX(lt[3]);

  p.io.PrinterWrite("\x1b" "A\x08\r\n");
  double lastGridRow = 0;
  for (float a = 300.0f; a >= -200.0f; a = ToSingle(static_cast<double>(a) + step)) {
    const float c = ToSingle(std::pow(10.0, a / 100.0));
    const float gridValue = NearestRoundValue(c);
    const double e = HundredthsOfDecade(gridValue);
    if (std::fabs(a - e) < 0.51 * rowStep && e != lastGridRow) {
      const std::string label = GridLabel(gridValue);
      if (!label.empty()) raster.SetLabel(label);
      raster.Set(0, q - 1);
      lastGridRow = e;
    }
    for (int column : gridColumns) raster.Set(column, column);

    if (a > lt[1]) {
      raster.SetAround(ultimateX, 2);
    } else if (lt[2] <= a && a <= lt[1]) {
      raster.SetAround(raster.ThermalX(a), 2);
    } else if (lt[4] - 1.1 * rowStep <= a && a <= lt[2]) {
      raster.SetAround(iocX, std::fabs(a - lt[4]) < 3.1 * rowStep ? 25 : 2);
    }

    const double fromStall = std::fabs(a - lt[3]);
    if (fromStall < 9.1 * rowStep) raster.SetAround(stallX, fromStall < 1.1 * rowStep ? 9 : 1);

    if (s.jamTripCurrent > 0.1f)
      DrawDelayFeature(raster, a, rowStep, lt[6], lt[9], lt[7], pts(6).current);
    if (s.underloadTripCurrent > 0.1f)
      DrawDelayFeature(raster, a, rowStep, lt[5], lt[8], lt[10], pts(5).current);
    raster.EndRow();
  }
  raster.Close();

  p.io.PrinterWrite("\x1b" "A\x0c\r\n");
  SendTitleLines(p, scale);
  p.io.PrinterWrite("\f");
}

}  // namespace ovcurve
