#pragma once
// A whole run of the program from the video mode menu on, driven by keys, with a file
// service and a printer that fail where a test says, and a record of every text shown.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/event_log.h"
#include "platform/headless/headless_machine.h"
#include "platform/headless/key_script.h"
#include "platform/printer_port.h"
#include "platform/program_end.h"
#include "shell/command_loop.h"
#include "state/program.h"
#include "tests/support/event_texts.h"

namespace ovcurve::testing {

// A printer that takes bytes until a chosen count and from the write that would pass it on
// takes nothing more, as a printer that went off line; it can also fail at the end of a job
// (a spooler that exits with an error). It keeps the size of every write, so that a test
// can aim a fault at each one.
class FaultPrinter final : public PrinterPort {
 public:
  int Write(std::string_view bytes) override {
    if (failAfterBytes >= 0 &&
        static_cast<long long>(taken.size() + bytes.size()) > failAfterBytes)
      offLine = true;
    if (offLine) return failError;
    taken.append(bytes);
    writes.push_back(static_cast<long long>(bytes.size()));
    return 0;
  }
  int EndJob() override {
    ++jobs;
    return failAtEndOfJob ? failError : 0;
  }

  long long failAfterBytes = -1;
  int failError = 24;
  bool failAtEndOfJob = false;
  bool offLine = false;
  std::string taken;
  std::vector<long long> writes;
  int jobs = 0;
};

class FaultySession {
 public:
  explicit FaultySession(std::unique_ptr<FileStore> files,
                         std::unique_ptr<PrinterPort> printer = std::make_unique<FaultPrinter>())
      : printer_(dynamic_cast<FaultPrinter*>(printer.get())),
        machine_({}, 9 * 3600.0, std::move(files), std::move(printer)),
        p_(machine_) {
    machine_.SetEventLog(&events_);
  }
  ~FaultySession() {
    machine_.SetEventLog(nullptr);
  }

  // Runs the program on these keys (key script syntax) until it ends; the exit status.
  int Run(const std::string& keys) {
    machine_.Type(keys);
    try {
      RunCommandLoop(p_);
    } catch (const ProgramEnd& end) {
      return end.status;
    }
    return -1;
  }

  // Every text printed with its first character at (row, column), in order (UTF-8).
  std::vector<std::string> TextsAt(int row, int column) const {
    return testing::TextsInRecord(record_.Text(), row, column);
  }
  int Count(int row, int column, const std::string& text) const {
    int n = 0;
    for (const auto& t : TextsAt(row, column)) n += t == text;
    return n;
  }

  Program& program() { return p_; }
  FaultPrinter& printer() { return *printer_; }

 private:
  FaultPrinter* printer_;  // owned by the machine; null for another printer
  HeadlessMachine machine_;
  Program p_;
  MemoryEventSink record_;
  EventLog events_{record_};
};

}  // namespace ovcurve::testing
