// The way to the CUPS printer: the module libovcurve_cups.so (platform/cups/), loaded only
// for a CUPS destination, so that no other run loads libcups and the libraries it pulls in.
#include "platform/host/cups_printer.h"

#include <cstdio>
#include <string>

#include "errors/shown_text.h"
#include "platform/error_numbers.h"
#include "platform/module/module_loader.h"

namespace ovcurve {
namespace {

// Stands for the queue when the module cannot be had: each job fails at its first write as a
// printer that is not ready does, with the reason on standard error once for the job.
class UnavailableCupsPrinter final : public PrinterPort {
 public:
  UnavailableCupsPrinter(std::string queue, std::string why)
      : queue_(std::move(queue)), why_(std::move(why)) {}

  int Write(std::string_view) override {
    if (!told_) {
      const std::string said = "the printer " +
                               (queue_.empty() ? "(the default CUPS queue)" : queue_) +
                               " is not ready: " + why_;
      std::fprintf(stderr, "ovcurve: %s\n", ShownText(said).c_str());
      told_ = true;
    }
    return error::kDeviceTimeout;
  }

  int EndJob() override {
    const int result = told_ ? error::kDeviceTimeout : 0;
    told_ = false;
    return result;
  }

 private:
  std::string queue_, why_;
  bool told_ = false;
};

}  // namespace

bool IsCupsDestination(const std::string& destination, std::string& queue) {
  if (destination == "cups") {
    queue.clear();
    return true;
  }
  if (destination.rfind("cups:", 0) == 0) {
    queue = destination.substr(5);
    return true;
  }
  return false;
}

std::unique_ptr<PrinterPort> MakeCupsPrinter(std::string queue, JobToPdf toPdf,
                                             double timeoutSeconds) {
  using Open = PrinterPort* (*)(const std::string*, const JobToPdf*, double);
  auto entry =
      OpenModuleEntry("libovcurve_cups.so", "ovcurve_open_cups_printer_of_checked_pdfs", "CUPS");
  if (!entry) {
    return std::make_unique<UnavailableCupsPrinter>(
        std::move(queue), OwnedModuleReason(entry.Error(), "CUPS printer"));
  }
  auto open = reinterpret_cast<Open>(*entry);
  // The module stays loaded for the rest of the run: the printer's code lives there.
  return std::unique_ptr<PrinterPort>(open(&queue, &toPdf, timeoutSeconds));
}

}  // namespace ovcurve
