#pragma once
// The host's printers: files, devices and spooler programs that printer bytes go to.
#include <functional>
#include <memory>
#include <string>

#include "platform/printer_port.h"

namespace ovcurve {

// Destinations, as the --printer option names them:
//   "PATH"          append every byte of the run to PATH (a file or a character device)
//   "|PROGRAM ARGS" each job to the standard input of PROGRAM, started without a shell
//   ""              each job to a new file PRINTnnn.PRN in the current directory
// `onJobFile`, if given, is called with the path of each finished PRINTnnn.PRN job file.
// Returns null and sets `problem` when the destination text itself is unusable.
using JobFileHook = std::function<void(const std::string& path)>;
std::unique_ptr<PrinterPort> OpenPrinterDestination(const std::string& destination,
                                                    std::string& problem,
                                                    JobFileHook onJobFile = {});

}  // namespace ovcurve
