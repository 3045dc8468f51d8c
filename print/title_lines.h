#pragma once
// The text under the Epson/IBM and LaserJet graphs: the current axis labels, spaced for a
// decade of `scale` inches at 10 characters per inch, and the titles.
#include "print/printer_sink.h"

namespace ovcurve {

void SendTitleLines(PrinterSink& sink, float scale);

}  // namespace ovcurve
