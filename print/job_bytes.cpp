/*
 * Sends the graph routine matching the job's printer type, then the settings page, to a caller's
 * sink or into one string.
 */
#include "print/job_bytes.h"

#include "print/printouts.h"
#include "printer_commands/control_codes.h"

namespace ovcurve {

// The header's extern declaration gives this external linkage; a const at namespace scope is
// otherwise internal.
const std::string_view kCheckLine = control::kEndOfLine;

void PrintCurveAndSettingsPage(const PrintJob& job, PrinterSink& sink) {
  switch (job.printer) {
    case PrinterType::EpsonIbm: PrintEpsonCurve(job, sink); break;
    case PrinterType::LaserJet: PrintLaserJetCurve(job, sink); break;
    case PrinterType::Ke: PrintKeCurve(job, sink); break;
  }
  PrintSettingsPage(job, sink);
}

std::string WholeJobBytes(const PrintJob& job) {
  ByteSink sink;
  sink.Write(kCheckLine);
  PrintCurveAndSettingsPage(job, sink);
  return sink.TakeBytes();
}

}  // namespace ovcurve
