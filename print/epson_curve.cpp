// The curve on an Epson/IBM 8-pin dot-matrix printer: 120 dots per inch across, 72 dot
// rows per inch down, swept from 1000 s at the top to 0.01 s, sent one eight-row band at a
// time as a text line of a 12-character label and a double-density bit image (ESC L: 120
// dots per inch).
#include <algorithm>
#include <string>

#include "print/curve_sweep.h"
#include "print/dot_matrix_lines.h"
#include "print/print_scale.h"
#include "print/printouts.h"
#include "print/raster_math.h"
#include "print/title_lines.h"
#include "printer_commands/control_codes.h"
#include "printer_commands/escp_bytes.h"

namespace ovcurve {
namespace {

constexpr std::size_t kLabelWidth = 12;
constexpr std::size_t kGraphicsStart = kLabelWidth + escp::kBitImageHeaderBytes;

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

class EpsonRaster final : public SweepRaster {
 public:
  EpsonRaster(PrinterSink& sink, float scale) : sink_(sink) {
    // Three decades of current across.
    q_ = RasterRound(scale * 360.0);
    line_.assign(kGraphicsStart + static_cast<std::size_t>(q_) + 2, '\0');
    escp::PutBitImageHeader(line_.data() + kLabelWidth, escp::kDoubleDensityImage, q_);
    line_[line_.size() - 2] = control::kCarriageReturn;
    line_[line_.size() - 1] = control::kLineFeed;
    band_ = reinterpret_cast<std::uint8_t*>(line_.data() + kGraphicsStart);
    ClearBand();
  }

  int Columns() const override { return q_; }
  void Set(int from, int to) override { SetColumns(band_, q_, from, to, bit_); }
  // The grid's columns, every row: one byte each, marked in place rather than as a run of one.
  void SetEach(std::span<const int> columns) override {
    for (int c : columns)
      if (c >= 0 && c < q_) band_[c] = static_cast<std::uint8_t>(band_[c] | bit_);
  }
  void GridRow(float gridValue) override {
    const std::string label = GridLabel(gridValue);
    if (!label.empty()) label_ = label;
    Set(0, q_ - 1);
  }

  // Ends the row; a full band goes to the printer with the graph's right edge.
  void EndRow() override {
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
    sink_.Write(line_);
  }

  PrinterSink& sink_;
  int q_ = 0;
  std::string line_;
  std::uint8_t* band_ = nullptr;
  std::string label_;
  std::uint8_t bit_ = 128;
};

}  // namespace

void PrintEpsonCurve(const PrintJob& job, PrinterSink& sink) {
  const float scale = UsablePrintScale(job.scale);
  EpsonRaster raster(sink, scale);
  sink.Write(std::string(kBandSpacing.View()) + control::kEndOfLine);
  SweepCurve(kEpsonIbmSweep, job.settings, scale, raster);
  raster.Close();

  sink.Write(std::string(kTextSpacing.View()) + control::kEndOfLine);
  SendTitleLines(sink, scale);
  sink.Write(std::string(1, control::kFormFeed));
}

}  // namespace ovcurve
