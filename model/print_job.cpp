#include "model/print_job.h"

namespace ovcurve {

std::string JobTitle(const PrintJob& job, std::string_view settingsFileName) {
  std::string title = settingsFileName.empty() ? "unsaved settings" : std::string(settingsFileName);
  switch (job.printer) {
    case PrinterType::EpsonIbm: return title + ", Epson/IBM";
    case PrinterType::LaserJet: return title + ", HP LaserJet";
    case PrinterType::Ke: return title + ", K&E 11x17";
  }
  return title;
}

}  // namespace ovcurve
