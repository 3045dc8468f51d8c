#pragma once
// A printer that takes bytes until a chosen count and from the write that would pass it on
// takes nothing more, as a printer that went off line; it can also fail at the end of a job
// (a spooler that exits with an error), or fail one chosen write alone and take every other
// (paper out for a moment). It keeps the size of every write, so that a test can aim a
// fault at each one, and the title of the last job.
#include <string>
#include <string_view>
#include <vector>

#include "platform/printer_port.h"

namespace ovcurve::testing {

class FaultPrinter final : public PrinterPort {
 public:
  int Write(std::string_view bytes) override {
    if (++attempts == failingWrite) return failError;
    if (failAfterBytes >= 0 && static_cast<long long>(taken.size() + bytes.size()) > failAfterBytes)
      offLine = true;
    if (offLine) return failError;
    taken.append(bytes);
    writes.push_back(static_cast<long long>(bytes.size()));
    return 0;
  }
  void NameJob(std::string_view title) override { jobTitle = title; }
  int EndJob() override {
    ++jobs;
    return failAtEndOfJob ? failError : 0;
  }

  long long failAfterBytes = -1;  // -1: never fails
  int failingWrite = 0;           // the one write (1-based) that fails; 0: none
  int failError = 24;
  bool failAtEndOfJob = false;
  bool offLine = false;
  std::string taken;
  int attempts = 0;               // every write asked for, taken or not
  std::vector<long long> writes;  // the size of each write taken
  std::string jobTitle;
  int jobs = 0;
};

}  // namespace ovcurve::testing
