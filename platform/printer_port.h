#pragma once
// Where printer bytes go. A port passes bytes on unchanged and in order and tells of a
// failure by the run-time error number the printer service raises for it.
#include <cstddef>
#include <string_view>

namespace ovcurve {

// A print job of the program is well under a megabyte; a stream this large is not one of
// its jobs, and a destination that keeps a job whole keeps no more than this.
constexpr std::size_t kMostPrintJobBytes = 64u << 20;

class PrinterPort {
 public:
  virtual ~PrinterPort() = default;
  // 0 when all bytes were taken, else 24 (no answer), 25 (fault) or 27 (out of paper). A
  // port may drop the rest of a job after its first failure and answer 0 for it, so that
  // one failed job is one error.
  virtual int Write(std::string_view bytes) = 0;
  // The title of the job about to be sent, for destinations that keep jobs by name.
  virtual void NameJob(std::string_view /*title*/) {}
  // The print job is complete: a job file is closed, a spooler program gets end of input.
  // Returns 0 or an error number as Write does.
  virtual int EndJob() { return 0; }
};

}  // namespace ovcurve
