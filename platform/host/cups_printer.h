#pragma once
// The office printer: each print job is turned into its true-size PDF and submitted to a CUPS
// queue at 100 % (no fit-to-page), titled for the job.
#include <functional>
#include <memory>
#include <string>

#include "errors/error_or.h"
#include "platform/host/printer_destinations.h"
#include "platform/printer_port.h"

namespace ovcurve {

// Turns a finished job's printer bytes into a PDF file at `pdfPath` titled `title`, or tells
// why it cannot.
using JobToPdf = std::function<ErrorOr<void>(const std::string& bytes, const std::string& title,
                                             const std::string& pdfPath)>;

// "cups" (the default queue) or "cups:QUEUE": true, with the queue's name (empty for the
// default) in `queue`.
bool IsCupsDestination(const std::string& destination, std::string& queue);

// A printer that keeps each job's bytes and, when the job ends, submits its PDF to `queue`
// (empty: the default queue) of the CUPS server the environment names (CUPS_SERVER, else the
// local one). A server that cannot be reached, a queue that does not exist, is stopped or
// does not accept jobs fails the job's first write with error 24, as a printer that is not
// ready does; a job the server refuses fails its end with error 25, one it does not take
// within the timeout with error 24. No request to the server (the connection, the queue's
// state, the job) waits longer than `timeoutSeconds` (0: as long as it takes). The reason
// goes to standard error. The printer lives in the module libovcurve_cups.so, loaded here;
// without it every job fails as a queue that is not ready, saying that the module is missing.
std::unique_ptr<PrinterPort> MakeCupsPrinter(std::string queue, JobToPdf toPdf,
                                             double timeoutSeconds = kDefaultPrinterTimeoutSeconds);

}  // namespace ovcurve
