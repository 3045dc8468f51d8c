#pragma once
// Where a printout's bytes go, one write at a time: through the printer service for the P
// command, into a string for batch printing, the tests and the benchmarks.
#include <string>
#include <string_view>
#include <utility>

namespace ovcurve {

class PrinterSink {
 public:
  // Takes the bytes in order; a sink that can fail records the failure itself, and the
  // printout goes on.
  virtual void Write(std::string_view bytes) = 0;

 protected:
  ~PrinterSink() = default;
};

// Keeps every byte written and counts the writes.
class ByteSink final : public PrinterSink {
 public:
  void Write(std::string_view bytes) override {
    bytes_.append(bytes);
    ++writes_;
  }
  const std::string& Bytes() const { return bytes_; }
  // The bytes themselves, leaving the sink empty: no copy of a whole job.
  std::string TakeBytes() {
    writes_ = 0;
    return std::move(bytes_);
  }
  int Writes() const { return writes_; }
  void Clear() {
    bytes_.clear();
    writes_ = 0;
  }

 private:
  std::string bytes_;
  int writes_ = 0;
};

}  // namespace ovcurve
