// The curve in amperes for K&E 11x17 log-log paper on a wide-carriage dot-matrix printer:
// turned on its side, time across (0.01 s to 1000 s over 1328 columns), current down the
// paper (0.5 A to 10000 A), sent one eight-row band at a time.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "exact/log10.h"
#include "exact/single_precision.h"
#include "model/curve_model.h"
#include "print/dot_matrix_lines.h"
#include "print/printouts.h"
#include "print/raster_math.h"
#include "print/value_text.h"
#include "printer_commands/control_codes.h"
#include "printer_commands/escp_bytes.h"

namespace ovcurve {
namespace {

constexpr int kColumns = 1328;
constexpr std::size_t kLeftWidth = 15;
constexpr std::size_t kRightWidth = 6;
constexpr std::size_t kGraphicsStart = kLeftWidth + escp::kBitImageHeaderBytes;
constexpr std::size_t kLineLength = kGraphicsStart + kColumns + kRightWidth + 2;

// Row tolerances, in multiples of the row step of 0.6277.
constexpr double kLineHalf = 1.3182f;      // 2.1 rows
constexpr double kStartMarkHalf = 3.829f;  // 6.1 rows
constexpr double kRunMarkHalf = 5.7121f;   // 9.1 rows
constexpr double kCrossBarHalf = 0.69f;    // 1.1 rows

// The time axis labels, one every 2.2 inches, the first over the graph's left edge.
std::string TimeLabels() {
  std::string line(13, ' ');
  for (const char* label : {"0.01", " 0.1", "  1 ", " 10 ", " 100", "1000"}) {
    if (line.size() > 13) line.append(18, ' ');
    line += label;
  }
  return line + control::kEndOfLine;
}

// Columns per decade of time. The curve's times are placed at 265.5 a decade, 0.01 s at
// column 0 and 1000 s at the right edge; the grid's decades are 265.2 columns, in single
// precision, so its last line (1000 s, at 1326) falls inside the graph. The two pitches
// differ by up to a column and a half and both are needed: placing the grid at the curve's
// pitch moves grid lines (the 0.1 s line from column 265 to 266, for one).
constexpr double kTimeColumnsPerDecade = 265.5;
constexpr float kGridColumnsPerDecade = 265.2f;

// Column of a time in seconds.
int TimeColumn(float seconds) {
  return RasterRound(kTimeColumnsPerDecade * Log10(ToSingle(100.0 * seconds)));
}

class KeBand {
 public:
  explicit KeBand(PrinterSink& sink) : sink_(sink) {
    line_.assign(kLineLength, ' ');
    escp::PutBitImageHeader(line_.data() + kLeftWidth, escp::kDoubleDensityImage, kColumns);
    line_[kLineLength - 2] = control::kCarriageReturn;
    line_[kLineLength - 1] = control::kLineFeed;
    band_ = reinterpret_cast<std::uint8_t*>(line_.data() + kGraphicsStart);
    Clear();
  }

  std::uint8_t Bit() const { return bit_; }
  void Set(int from, int to) { SetColumns(band_, kColumns, from, to, bit_); }
  void SetAround(int centre, int halfWidth) {
    ovcurve::SetAround(band_, kColumns, centre, halfWidth, bit_);
  }
  void SetLabels(const std::string& left, const std::string& right) {
    line_.replace(0, kLeftWidth, left);
    line_.replace(kGraphicsStart + kColumns, kRightWidth, right);
  }

  void EndRow() {
    bit_ >>= 1;
    if (bit_ != 0) return;
    band_[kColumns - 1] = 255;
    sink_.Write(line_);
    Clear();
  }

  // The last band: the right edge over the rows drawn, the bottom frame line below them.
  void Close() {
    band_[kColumns - 1] = static_cast<std::uint8_t>(254 - bit_);
    Set(0, kColumns - 1);
    sink_.Write(line_);
  }

 private:
  void Clear() {
    std::fill(band_, band_ + kColumns, std::uint8_t{0});
    line_.replace(0, kLeftWidth, kLeftWidth, ' ');
    line_.replace(kGraphicsStart + kColumns, kRightWidth, kRightWidth, ' ');
    bit_ = 128;
  }

  PrinterSink& sink_;
  std::string line_;
  std::uint8_t* band_ = nullptr;
  std::uint8_t bit_ = 128;
};

// A jam or underload feature: the horizontal line at its current from the lower delay to
// its end, with upright marks at the start and run delays.
struct DelayFeature {
  double current;  // hundredths of a decade of amperes
  int end;
  int start;
  int run;

  void Draw(KeBand& band, double e) const {
    const double off = std::fabs(e - current);
    if (off < kRunMarkHalf && end > run && run > 1) band.SetAround(run, 2);
    if (off < kStartMarkHalf && end > start && start > 1) band.SetAround(start, 2);
    const int lower = std::min(start, run);
    if (off < kLineHalf && end > lower) band.Set(lower, end);
  }
};

int LineEnd(float seconds) {
  const int c = TimeColumn(seconds);
  return c == kColumns ? kColumns - 1 : c;
}

// The time of the I²t curve in amperes at a current in multiples of FLA.
float ThermalTimeInAmps(float ka, float current, float amps) {
  const double i = static_cast<double>(current) * amps;
  return ToSingle(Quotient(ka, i * i));
}

}  // namespace

void PrintKeCurve(const PrintJob& job, PrinterSink& sink) {
  const ProtectionSettings& s = job.settings;
  const std::int32_t fullLoadAmps = job.fullLoadAmps;
  const float amps = ToSingle(fullLoadAmps / 100.0);
  const double lrcAmps = static_cast<double>(s.lockedRotorCurrent) * amps;
  const float ka = ToSingle(lrcAmps * lrcAmps * s.coldStallTime);

  // The model's rules pick the branch; the thermal times are taken again in amperes.
  CurvePoints pts;
  ComputeCurvePoints(s, kPrintoutTopTime, pts);
  if (s.jamTripCurrent > s.ultimateTripCurrent && !(s.jamTripCurrent >= s.instOvercurrent))
    pts[CurvePointName::JamTop].time = ThermalTimeInAmps(ka, s.jamTripCurrent, amps);
  if (s.underloadTripCurrent > s.ultimateTripCurrent)
    pts[CurvePointName::UnderloadTop].time = ThermalTimeInAmps(ka, s.underloadTripCurrent, amps);

  const auto currentPosition = [&](CurvePointName k) {
    return HundredthsOfDecade(ToSingle(static_cast<double>(pts[k].current) * amps));
  };
  const double a1 = currentPosition(CurvePointName::UltimateTrip),
               a2 = currentPosition(CurvePointName::IocOnThermal),
               a3 = currentPosition(CurvePointName::LockedRotor);
  const float underloadAmps =
      ToSingle(static_cast<double>(pts[CurvePointName::UnderloadTop].current) * amps);
  const DelayFeature jam{
      currentPosition(CurvePointName::JamTop), LineEnd(pts[CurvePointName::JamTop].time),
      TimeColumn(pts[CurvePointName::JamStart].time), TimeColumn(pts[CurvePointName::JamRun].time)};
  const DelayFeature underload{
      underloadAmps > 0.5f ? currentPosition(CurvePointName::UnderloadTop) : -50.0,
      LineEnd(pts[CurvePointName::UnderloadTop].time),
      TimeColumn(pts[CurvePointName::UnderloadStart].time),
      TimeColumn(pts[CurvePointName::UnderloadRun].time)};
  const int ultimateFrom = TimeColumn(pts[CurvePointName::UltimateTrip].time);
  const int iocTo = TimeColumn(pts[CurvePointName::IocOnThermal].time);
  const int stallColumn = TimeColumn(pts[CurvePointName::LockedRotor].time);

  std::array<int, 46> gridColumns{};
  {
    std::size_t i = 0;
    const auto gridColumn = [](float tenths) {
      return RasterRound(Log10(tenths) * kGridColumnsPerDecade + kGridColumnsPerDecade);
    };
    for (int decade = 1; decade <= 10000; decade *= 10)
      for (int m = 1; m <= 9; ++m)
        gridColumns[i++] = gridColumn(static_cast<float>(decade * m) / 10.0f);
    gridColumns[i] = gridColumn(100000.0f / 10.0f);
  }

  const std::string flaLabel = [&] {
    std::string label = "FLA:   " + AmpsDigits(fullLoadAmps) + " ";
    label.resize(kLeftWidth, ' ');
    return label;
  }();

  const std::string timeLabels = TimeLabels();
  sink.Write(timeLabels);
  sink.Write(kBandSpacing.View());
  KeBand band(sink);
  double lastGridL = 0;
  for (float e = -30.1f; e <= 400.0f; e = ToSingle(static_cast<double>(e) + 0.6277f)) {
    const double current = std::pow(10.0, e / 100.0);
    const float r = NearestRoundValue(current);
    const double lr = HundredthsOfDecade(r);
    if (std::fabs(e - lr) < 0.51 * static_cast<double>(0.6277f) && lr != lastGridL) {
      const std::string power = PowerOfTenText(r);
      if (!power.empty()) {
        std::string right = " " + power;
        right.resize(kRightWidth, ' ');
        band.SetLabels(std::string(kLeftWidth - 1 - power.size(), ' ') + power + " ", right);
      } else if (r == 40.0f) {
        band.SetLabels("Current (Amps) ", std::string(kRightWidth, ' '));
      } else if (r == 50.0f) {
        band.SetLabels(flaLabel, std::string(kRightWidth, ' '));
      }
      band.Set(0, kColumns - 1);
      lastGridL = lr;
    }
    for (int column : gridColumns) band.Set(column, column);

    if (std::fabs(e - a1) < kLineHalf) band.Set(ultimateFrom, kColumns - 1);
    if (a1 - kLineHalf < e && e < a2 + kLineHalf) {
      const double rowAmps = std::pow(10.0, e / 100.0);
      band.SetAround(TimeColumn(ToSingle(Quotient(ka, rowAmps * rowAmps))), 6);
    }
    if (std::fabs(e - a2) < kLineHalf) band.Set(0, iocTo);
    const double fromStall = std::fabs(e - a3);
    if (fromStall < kRunMarkHalf) band.SetAround(stallColumn, fromStall < kCrossBarHalf ? 13 : 2);
    jam.Draw(band, e);
    underload.Draw(band, e);
    band.EndRow();
  }
  band.Close();

  sink.Write(kTextSpacing.View());
  sink.Write(timeLabels);
  sink.Write(std::string(63, ' ') + "Time in seconds" + control::kEndOfLine);
  sink.Write(std::string(1, control::kFormFeed));
}

}  // namespace ovcurve
