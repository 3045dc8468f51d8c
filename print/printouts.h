#pragma once
// The three curve printouts and the settings page behind each of them. Each computes its
// own curve points from the job's settings and writes its bytes to the sink as it builds
// them, one band or row at a time.
#include "print/job_bytes.h"
#include "print/printer_sink.h"

namespace ovcurve {

// The printouts' graphs reach 1000 s at the top, however far the screen's graph reaches.
inline constexpr float kPrintoutTopTime = 1000.0f;

// Epson/IBM 8-pin bit image at job.scale inches per decade.
void PrintEpsonCurve(const PrintJob& job, PrinterSink& sink);
// HP LaserJet PCL raster at 150 dots per inch, at job.scale inches per decade.
void PrintLaserJetCurve(const PrintJob& job, PrinterSink& sink);
// K&E 11x17 log-log paper on a wide-carriage dot-matrix printer, current axis in amperes
// for job.fullLoadAmps.
void PrintKeCurve(const PrintJob& job, PrinterSink& sink);
// The page of settings and notes that follows every curve printout.
void PrintSettingsPage(const PrintJob& job, PrinterSink& sink);

}  // namespace ovcurve
