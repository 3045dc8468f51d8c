#pragma once
// The printer that submits each job's PDF to a CUPS queue (see MakeCupsPrinter). It is the
// only code that touches libcups, and lives in the module libovcurve_cups.so, so that only a
// run printing through CUPS loads libcups and the libraries it pulls in (GnuTLS, Kerberos,
// Avahi, D-Bus).
#include <memory>
#include <string>

#include "platform/host/cups_printer.h"

namespace ovcurve {

std::unique_ptr<PrinterPort> MakeCupsQueuePrinter(std::string queue, JobToPdf toPdf,
                                                  double timeoutSeconds);

}  // namespace ovcurve
