#pragma once
// A printer that keeps what it receives, with an optional fault, for tests and batch jobs.
#include <string>

#include "platform/printer_port.h"

namespace ovcurve {

class MemoryPrinter final : public PrinterPort {
 public:
  int Write(std::string_view bytes) override {
    if (failAfterBytes >= 0 &&
        static_cast<long long>(bytes_.size() + bytes.size()) > failAfterBytes) {
      return failError;  // the failed write sends nothing
    }
    bytes_.append(bytes.data(), bytes.size());
    ++writes;
    return 0;
  }
  void NameJob(std::string_view title) override { jobTitle = title; }
  int EndJob() override {
    ++jobs;
    return 0;
  }
  const std::string& Bytes() const { return bytes_; }
  void Clear() { bytes_.clear(); }

  long long failAfterBytes = -1;  // fail every write that would pass this many bytes
  int failError = 24;
  std::string jobTitle;  // the title the last job was given
  int writes = 0;
  int jobs = 0;

 private:
  std::string bytes_;
};

}  // namespace ovcurve
