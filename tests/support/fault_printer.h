#pragma once
// A printer that takes bytes until a chosen count and from the write that would pass it on
// takes nothing more, as a printer that went off line; it can also fail at the end of a job
// (a spooler that exits with an error). It keeps the size of every write, so that a test
// can aim a fault at each one, and the title of the last job.
#include <string>
#include <string_view>
#include <vector>

#include "platform/printer_port.h"

namespace ovcurve::testing {

class FaultPrinter final : public PrinterPort {
 public:
  int Write(std::string_view bytes) override {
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
  int failError = 24;
  bool failAtEndOfJob = false;
  bool offLine = false;
  std::string taken;
  std::vector<long long> writes;
  std::string jobTitle;
  int jobs = 0;
};

}  // namespace ovcurve::testing
