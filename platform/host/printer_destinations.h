#pragma once
// The host's printers: files, devices and spooler programs that printer bytes go to.
#include <functional>
#include <memory>
#include <string>

#include "errors/error_or.h"
#include "platform/printer_port.h"

namespace ovcurve {

// How long a printer may keep the program waiting, to open it or to take one write, before
// it is a printer that does not answer (error 24); 0 waits as long as it takes.
constexpr double kDefaultPrinterTimeoutSeconds = 30;

// Destinations, as the --printer option names them:
//   "PATH"          append every byte of the run to PATH (a file, a FIFO or a device)
//   "|PROGRAM ARGS" each job to the standard input of PROGRAM, started without a shell
//   ""              each job to a new file PRINTnnn.PRN in the current directory
// After a failure the rest of that job is not sent and no further error is told for it.
// `onJobFile`, if given, is called with the path of each finished PRINTnnn.PRN job file.
// The reason when the destination text itself is unusable.
// `title` is the one the job was given (PrinterPort::NameJob), or empty.
using JobFileHook = std::function<void(const std::string& path, const std::string& title)>;
ErrorOr<std::unique_ptr<PrinterPort>> OpenPrinterDestination(
    const std::string& destination, JobFileHook onJobFile = {},
    double timeoutSeconds = kDefaultPrinterTimeoutSeconds);

}  // namespace ovcurve
