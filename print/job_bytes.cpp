#include "print/job_bytes.h"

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

std::string WholeJobBytes(const PrintJob& job) {
  ByteSink sink;
  sink.Write(kCheckLine);
  PrintCurveAndSettingsPage(job, sink);
  return sink.TakeBytes();
}

}  // namespace ovcurve
