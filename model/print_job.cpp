#include "model/print_job.h"

namespace ovcurve {

// In the P menu's order.
const std::array<PrinterName, 3> kPrinterNames = {{
    {PrinterType::EpsonIbm, "epson", '1', "ibm", "Epson/IBM"},
    {PrinterType::LaserJet, "laserjet", '2', nullptr, "HP LaserJet"},
    {PrinterType::Ke, "ke", '3', nullptr, "K&E 11x17"},
}};

const PrinterName& NameOf(PrinterType printer) {
  for (const PrinterName& name : kPrinterNames)
    if (name.printer == printer) return name;
  return kPrinterNames[0];  // every printer has its row, as the table's test checks
}

std::optional<PrinterType> PrinterNamed(std::string_view word) {
  for (const PrinterName& name : kPrinterNames)
    if (word == name.word || word == std::string_view(&name.menuKey, 1) ||
        (name.alias && word == name.alias))
      return name.printer;
  return std::nullopt;
}

std::string JobTitle(const PrintJob& job, std::string_view settingsFileName) {
  std::string title = settingsFileName.empty() ? "unsaved settings" : std::string(settingsFileName);
  return title + ", " + NameOf(job.printer).title;
}

}  // namespace ovcurve
