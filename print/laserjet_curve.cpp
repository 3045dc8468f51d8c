// The curve on an HP LaserJet: a PCL raster at 150 dots per inch, one row at a time from
// 1000 s at the top of the page to 0.01 s, each row behind a 12-character text label that
// the printer sets at the row's height.
#include <algorithm>
#include <string>
#include <vector>

#include "print/curve_sweep.h"
#include "print/print_scale.h"
#include "print/printouts.h"
#include "print/raster_math.h"
#include "print/title_lines.h"
#include "printer_commands/control_codes.h"
#include "printer_commands/pcl_bytes.h"

namespace ovcurve {
namespace {

// The raster's dots per inch: the sweep's dots across a decade at one inch per decade.
constexpr int kDotsPerInch = static_cast<int>(kLaserJetSweep.dotsPerDecade);
// Lines per inch of the text under the graph.
constexpr int kTextLinesPerInch = 6;

// Printer reset, so that the job starts from the printer's defaults (and ends leaving them
// for the next job).
std::string Reset() { return pcl::Bytes(pcl::kReset) + control::kEndOfLine; }

// The commands before the graph, each sent as one write.
std::vector<std::string> GraphSetUp() {
  return {
      Reset(),
      // The raster along the physical page, whatever the orientation.
      pcl::Bytes(pcl::kRasterPresentation, pcl::kAlongPhysicalPage),
      pcl::Bytes(pcl::kRasterResolution, kDotsPerInch),
      // Vertical motion index 0, so that a row's label and line end leave the cursor on the
      // row and the raster alone moves down the page.
      pcl::Bytes(pcl::kVerticalMotionIndex, 0),
      pcl::Bytes(pcl::kCompressionMethod, pcl::kUnencoded),
      // The cursor to the top of the logical page, the raster from the cursor's column.
      pcl::Bytes(pcl::kCursorDown, 0),
      pcl::Bytes(pcl::kStartRaster, pcl::kRasterAtCursor),
  };
}

constexpr std::size_t kLabelWidth = 12;
constexpr std::size_t kMarginBytes = 25;  // 200 blank dots left of the graph

std::string GridLabel(float r) {
  const std::string power = PowerOfTenText(r);
  if (!power.empty()) return std::string(kLabelWidth - power.size(), ' ') + power;
  if (r == 4.0f) return "TIME (sec)  ";
  return std::string(kLabelWidth, ' ');
}

class LaserJetRow final : public SweepRaster {
 public:
  LaserJetRow(PrinterSink& sink, float scale) : sink_(sink) {
    // Three decades of current across, and a byte more for the right frame edge.
    bytes_ = RasterRound(scale * 225.0 / 4.0 + 1.0);
    line_.assign(kLabelWidth, ' ');
    line_ += pcl::Bytes(pcl::kTransferRasterRow, bytes_ + static_cast<int>(kMarginBytes));
    line_.append(kMarginBytes, '\0');
    graphStart_ = line_.size();
    line_.append(static_cast<std::size_t>(bytes_), '\0');
    line_ += control::kEndOfLine;
    row_ = reinterpret_cast<std::uint8_t*>(line_.data() + graphStart_);
    Start(0);
  }

  int Columns() const override { return 8 * bytes_; }
  void Set(int from, int to) override { SetRowDots(row_, bytes_, from, to); }
  // The grid's columns, every row: one bit each, set in place rather than as a run of one.
  void SetEach(std::span<const int> columns) override {
    const int dots = 8 * bytes_;
    for (int x : columns)
      if (x >= 0 && x < dots)
        row_[x >> 3] = static_cast<std::uint8_t>(row_[x >> 3] | (0x80 >> (x & 7)));
  }
  void GridRow(float gridValue) override {
    std::fill(row_, row_ + bytes_, std::uint8_t{255});
    line_.replace(0, kLabelWidth, GridLabel(gridValue));
  }
  void EndRow() override {
    Send();
    Start(0);
  }

  // The bottom frame edge.
  void Close() {
    Start(255);
    Send();
  }

 private:
  void Start(std::uint8_t fill) {
    std::fill(row_, row_ + bytes_, fill);
    line_.replace(0, kLabelWidth, kLabelWidth, ' ');
  }
  // The right frame edge, then the row to the printer.
  void Send() {
    row_[bytes_ - 1] |= 1;
    sink_.Write(line_);
  }

  PrinterSink& sink_;
  int bytes_ = 0;
  std::size_t graphStart_ = 0;
  std::string line_;
  std::uint8_t* row_ = nullptr;
};

}  // namespace

void PrintLaserJetCurve(const PrintJob& job, PrinterSink& sink) {
  const float scale = UsablePrintScale(job.scale);
  LaserJetRow row(sink, scale);
  for (const std::string& command : GraphSetUp()) sink.Write(command);
  SweepCurve(kLaserJetSweep, job.settings, scale, row);
  row.Close();

  sink.Write(pcl::Bytes(pcl::kEndRaster) + control::kEndOfLine);
  sink.Write(pcl::Bytes(pcl::kLinesPerInch, kTextLinesPerInch) + control::kEndOfLine);
  SendTitleLines(sink, scale);
  sink.Write(Reset());
}

}  // namespace ovcurve
