#pragma once
// Where printer bytes go. A port passes bytes on unchanged and in order and tells of a
// failure by the run-time error number the printer service raises for it.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace ovcurve {

class PrinterPort {
 public:
  virtual ~PrinterPort() = default;
  // 0 when all bytes were taken, else 24 (no answer), 25 (fault) or 27 (out of paper).
  virtual int Write(std::string_view bytes) = 0;
  // The print job is complete: a job file is closed, a spooler program gets end of input.
  // Returns 0 or an error number as Write does.
  virtual int EndJob() { return 0; }
};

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
