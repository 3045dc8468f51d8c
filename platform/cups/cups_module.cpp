// The entry point of libovcurve_cups.so, the module that holds the CUPS printer.
#include "platform/cups/cups_queue_printer.h"

// Named anew whenever its arguments change: a module left over from another build is then
// one that is broken, not one that reads arguments it was not given.
extern "C" __attribute__((visibility("default"))) ovcurve::PrinterPort*
ovcurve_open_cups_printer_of_checked_pdfs(const std::string* queue, const ovcurve::JobToPdf* toPdf,
                                          double timeoutSeconds) {
  return ovcurve::MakeCupsQueuePrinter(*queue, *toPdf, timeoutSeconds).release();
}
