// The entry point of libovcurve_cups.so, the module that holds the CUPS printer.
#include "platform/cups/cups_queue_printer.h"

extern "C" __attribute__((visibility("default"))) ovcurve::PrinterPort* ovcurve_open_cups_printer(
    const std::string* queue, const ovcurve::JobToPdf* toPdf) {
  return ovcurve::MakeCupsQueuePrinter(*queue, *toPdf).release();
}
