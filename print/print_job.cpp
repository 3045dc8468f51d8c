/*
 * Runs the graph routine for the job's printer and then the settings page, builds the job's title,
 * and can collect the whole output in memory through the same path.
 */
#include "print/print_job.h"

#include "print/printouts.h"

namespace ovcurve {

void PrintCurveAndSettingsPage(const PrintJob& job, PrinterSink& sink) {
  switch (job.printer) {
    case PrinterType::EpsonIbm: PrintEpsonCurve(job, sink); break;
    case PrinterType::LaserJet: PrintLaserJetCurve(job, sink); break;
    case PrinterType::Ke: PrintKeCurve(job, sink); break;
  }
  PrintSettingsPage(job, sink);
}

std::string JobTitle(const PrintJob& job, std::string_view settingsFileName) {
  // An empty file name gives, for example, "unsaved settings, HP LaserJet".
  std::string title = settingsFileName.empty() ? "unsaved settings" : std::string(settingsFileName);
  switch (job.printer) {
    case PrinterType::EpsonIbm: return title + ", Epson/IBM";
    case PrinterType::LaserJet: return title + ", HP LaserJet";
    case PrinterType::Ke: return title + ", K&E 11x17";
  }
  // Reached only when the printer value matches no case; the title then carries no printer name.
  return title;
}

std::string WholeJobBytes(const PrintJob& job) {
  ByteSink sink;
  sink.Write(kCheckLine);
  PrintCurveAndSettingsPage(job, sink);
  return sink.TakeBytes();
}

}  // namespace ovcurve
