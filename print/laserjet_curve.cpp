// The curve on an HP LaserJet: a PCL raster at 150 dots per inch, one row at a time from
// 1000 s at the top of the page to 0.01 s, each row behind a 12-character text label that
// the printer sets at the row's height.
#include <algorithm>
#include <string>

#include "print/curve_sweep.h"
#include "print/print_scale.h"
#include "print/printouts.h"
#include "print/raster_math.h"
#include "print/title_lines.h"

namespace ovcurve {
namespace {

// The PCL commands, each sent as one write.
// ESC E: printer reset, so the job starts from the printer's defaults (and ends leaving
// them for the next job).
constexpr const char* kReset =
    "\x1b"
    "E\r\n";
// ESC * r 3 F: raster presentation along the physical page, whatever the orientation.
constexpr const char* kRasterAlongPage = "\x1b*r3F";
// ESC * t 150 R: raster resolution 150 dots per inch.
constexpr const char* kRaster150Dpi = "\x1b*t150R";
// ESC & l 0 C: vertical motion index 0, so a row's label and line end leave the cursor on
// the row and the raster alone moves down the page.
constexpr const char* kNoLineAdvance = "\x1b&l0C";
// ESC * b 0 M: raster rows sent unencoded.
constexpr const char* kUnencodedRows = "\x1b*b0M";
// ESC * p 0 Y: cursor to the top of the logical page.
constexpr const char* kCursorToTop = "\x1b*p0Y";
// ESC * r 1 A: start raster graphics at the cursor's column.
constexpr const char* kStartRaster = "\x1b*r1A";
// ESC * r B: end raster graphics.
constexpr const char* kEndRaster = "\x1b*rB\r\n";
// ESC & l 6 D: six lines per inch for the text under the graph.
constexpr const char* kSixLinesPerInch = "\x1b&l6D\r\n";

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
    // ESC * b n W: transfer one raster row of n bytes.
    line_ += "\x1b*b" + std::to_string(bytes_ + static_cast<int>(kMarginBytes)) + "W";
    line_.append(kMarginBytes, '\0');
    graphStart_ = line_.size();
    line_.append(static_cast<std::size_t>(bytes_), '\0');
    line_ += "\r\n";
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
  for (const char* command : {kReset, kRasterAlongPage, kRaster150Dpi, kNoLineAdvance,
                              kUnencodedRows, kCursorToTop, kStartRaster})
    sink.Write(command);
  SweepCurve(kLaserJetSweep, job.settings, scale, row);
  row.Close();

  sink.Write(kEndRaster);
  sink.Write(kSixLinesPerInch);
  SendTitleLines(sink, scale);
  sink.Write(kReset);
}

}  // namespace ovcurve
