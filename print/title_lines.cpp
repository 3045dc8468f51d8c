/*
 * Writes the current axis labels and the titles as text lines, padded with spaces computed from
 * the scale.
 */
#include "print/title_lines.h"

#include <cmath>
#include <string>

#include "print/raster_math.h"
#include "printer_commands/control_codes.h"

namespace ovcurve {

void SendTitleLines(PrinterSink& sink, float scale) {
  // Labels are three characters wide, so gap plus 3 makes a decade in columns: scale 2 gives
  // floor(17.5) = 17, labels 20 columns apart.
  const int gap = static_cast<int>(std::floor(10.0 * scale - 3.0 + 0.5));
  const int indent = RasterRound(15.0 * scale - 4.5);
  const std::string g(static_cast<std::size_t>(gap), ' ');
  const std::string h(static_cast<std::size_t>(indent), ' ');
  const char* end = control::kEndOfLine;
  sink.Write(std::string(12, ' ') + "0.1" + g + " 1 " + g + "10 " + g + "100" + end);
  sink.Write(h + "    Current (Full Load Amps)     " + end);
  sink.Write(end);
  sink.Write(h + "KALDERMONTEX ELECTRIC CORPORATION" + end);
  sink.Write(h + "ORVELAN-3X Custom Protection Curve" + end);
}

}  // namespace ovcurve
