#pragma once
// A program on a headless VGA machine with a printer that keeps its bytes and the start-up
// settings, as the print command finds them; and a print job with a sink, for the
// printouts alone.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/headless/headless_machine.h"
#include "platform/host/disk_file_store.h"
#include "platform/memory_printer.h"
#include "print/job_bytes.h"
#include "print/printer_sink.h"
#include "session/program.h"
#include "shell/error_trap.h"
#include "shell/video_mode.h"

namespace ovcurve::testing_print {

// Remembers screen row `watchedRow` each time a key is taken, so a test sees what the
// program showed before each key.
class RecordingMachine : public HeadlessMachine {
 public:
  using HeadlessMachine::HeadlessMachine;
  int watchedRow = 14;
  std::vector<std::string> rowsBeforeKeys;

 protected:
  std::string PollKey() override {
    std::string k = HeadlessMachine::PollKey();
    if (!k.empty()) rowsBeforeKeys.push_back(screen_.RowText(watchedRow));
    return k;
  }
};

struct PrintRig {
  explicit PrintRig(std::unique_ptr<PrinterPort> port = nullptr)
      : printer(port ? nullptr : new MemoryPrinter),
        machine({}, 36000.0, MakeDiskFileStore(),
                port ? std::move(port) : std::unique_ptr<PrinterPort>(printer)),
        p(machine) {
    EnterScreenMode(p, ScreenMode::Vga);
    SetDefaultSettings(p.settings);
    InstallErrorTrap(p);
  }

  const std::string& Bytes() const { return printer->Bytes(); }

  MemoryPrinter* printer;  // owned by the machine; null when another port was given
  RecordingMachine machine;
  Program p;
};

// A job for the start-up settings and a sink that keeps what the printouts write.
struct PrintoutRig {
  PrintoutRig() { SetDefaultSettings(job.settings); }
  const std::string& Bytes() const { return sink.Bytes(); }

  PrintJob job;
  ByteSink sink;
};

// A count that should lie from `low` to `high`.
inline void ExpectWithin(int count, int low, int high, const char* what) {
  EXPECT_GE(count, low) << what;
  EXPECT_LE(count, high) << what;
}

// Bytes of a text, for comparing printer output with byte values.
inline std::string ByteText(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s += static_cast<char>(b);
  return s;
}

}  // namespace ovcurve::testing_print
