#pragma once
// The one rig of the tests: a Program on a headless machine as a test wants it, and what the
// test reads back from it.
// - The program: in a chosen screen mode with the start-up settings and the error trap, or
//   at the video mode menu, as the program starts; the keys typed for it (`machine.Type`
//   before one step, `Run` for the whole program).
// - The screen: its text rows and cell colours, the graph's pixels, every text printed (from
//   the run's events), and if asked one row as it stood before each key was taken.
// - The devices: files on the real disk or in memory, behind a file service that fails
//   where the test says; a printer that keeps every byte and job and fails where the test
//   says (or any other printer the test gives); if asked, a fresh current directory.
// - The printouts alone: a print job for the start-up settings and a sink that keeps what
//   they write, for the printouts that take no program.
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "model/print_job.h"
#include "model/protection_settings.h"
#include "platform/headless/headless_machine.h"
#include "platform/host/disk_file_store.h"
#include "platform/program_end.h"
#include "print/printer_sink.h"
#include "session/program.h"
#include "shell/command_loop.h"
#include "shell/error_trap.h"
#include "shell/video_mode.h"
#include "tests/support/event_record.h"
#include "tests/support/fault_file_store.h"
#include "tests/support/fault_printer.h"
#include "tests/support/printers.h"
#include "tests/support/screen_cells.h"
#include "tests/support/temp_dir.h"

namespace ovcurve::testing {

// For RigOptions::mode: the program as it starts, before the video mode menu.
inline constexpr std::nullopt_t kAtTheMenu = std::nullopt;

struct RigOptions {
  // The mode chosen at the video mode menu, entered with the start-up settings (and the
  // error trap, below); none: the program as it starts, before the menu, so that Run sets
  // up all three as the command loop does.
  std::optional<ScreenMode> mode = ScreenMode::Vga;
  bool errorTrap = true;             // with a mode: installed as the command loop would
  double startSeconds = 9 * 3600.0;  // the clock at the start, seconds since midnight
  // The files: the current directory, or files().files in memory; files() fails where the
  // test says.
  bool filesInMemory = false;
  std::unique_ptr<PrinterPort> printer = nullptr;  // null: the rig's FaultPrinter, printer()
  // A fresh current directory for the rig's life; rigs made while it lives work in it too.
  bool tempFolder = false;
  int watchedRow = 0;  // a text row kept as shown before each key (RowBeforeEachKey); 0: none
};

class Rig {
 public:
  explicit Rig(RigOptions options = {})
      : folder_(options.tempFolder ? std::make_unique<TempDir>(TempDir::Current::Enter) : nullptr),
        files_(std::make_shared<FaultState>()),
        printer_(options.printer ? nullptr : new FaultPrinter),
        machine(
            options.watchedRow, options.startSeconds, MakeFiles(options.filesInMemory, files_),
            options.printer ? std::move(options.printer) : std::unique_ptr<PrinterPort>(printer_)),
        p(machine) {
    events_.Start(machine);
    if (options.mode) {
      EnterScreenMode(p, *options.mode);
      SetDefaultSettings(p.settings);
      if (options.errorTrap) InstallErrorTrap(p);
    }
    SetDefaultSettings(job.settings);
  }
  explicit Rig(ScreenMode mode) : Rig(RigOptions{.mode = mode}) {}
  ~Rig() { machine.SetEventLog(nullptr); }
  Rig(const Rig&) = delete;
  Rig& operator=(const Rig&) = delete;

  // Types the keys (key script syntax) and runs the whole program on them until it ends;
  // the exit status (3 when the keys ran out).
  int Run(const std::string& keys) {
    machine.Type(keys);
    try {
      RunCommandLoop(p);
    } catch (const ProgramEnd& end) {
      return end.status;
    }
    return -1;
  }

  // --- What the run did ---

  // Every event so far, in order, one JSON object each.
  std::vector<std::string> Events() const { return events_.Lines(); }

  // Every text printed with its first character at (row, column), in order (UTF-8).
  std::vector<std::string> TextsAt(int row, int column) const {
    return TextsPrintedAt(Events(), row, column);
  }
  int Count(int row, int column, const std::string& text) const {
    int n = 0;
    for (const auto& t : TextsAt(row, column)) n += t == text;
    return n;
  }

  // RigOptions::watchedRow as it was shown each time a key was taken, in order.
  const std::vector<std::string>& RowBeforeEachKey() const { return machine.rowBeforeEachKey; }

  // --- The screen now ---

  const Framebuffer& Screen() const { return machine.Screen(); }
  // Columns first..last of a text row, as code page 437 bytes.
  std::string Row(int row, int first = 1, int last = 80) const {
    return RowColumns(Screen(), row, first, last);
  }
  int CellColor(int row, int column) const { return testing::CellColor(Screen(), row, column); }
  // The colour at graph offset (x, y), measured from the plotting area's bottom-left corner.
  int At(int x, int y) const {
    return Screen().Pixel(p.displayMode.graphLeft + x, p.displayMode.graphBottom - y);
  }
  // Every lit pixel as a graph offset, with its colour.
  std::map<std::pair<int, int>, int> Lit() const {
    std::map<std::pair<int, int>, int> lit;
    for (int y = 0; y < Screen().Height(); ++y)
      for (int x = 0; x < Screen().Width(); ++x)
        if (const int c = Screen().Pixel(x, y))
          lit[{x - p.displayMode.graphLeft, p.displayMode.graphBottom - y}] = c;
    return lit;
  }

  // --- The devices ---

  FaultState& files() { return *files_; }
  FaultPrinter& printer() { return *printer_; }  // only when no other printer was given
  const std::filesystem::path& folder() const { return folder_->path(); }  // with tempFolder

 private:
  // The headless machine, keeping the watched row each time a key is taken.
  class Machine final : public HeadlessMachine {
   public:
    Machine(int watchedRow, double startSeconds, std::unique_ptr<FileStore> files,
            std::unique_ptr<PrinterPort> printer)
        : HeadlessMachine({}, startSeconds, std::move(files), std::move(printer)),
          watchedRow_(watchedRow) {}
    std::vector<std::string> rowBeforeEachKey;

   protected:
    std::string PollKey() override {
      std::string k = HeadlessMachine::PollKey();
      if (watchedRow_ > 0 && !k.empty()) rowBeforeEachKey.push_back(screen_.RowText(watchedRow_));
      return k;
    }

   private:
    int watchedRow_;
  };

  static std::unique_ptr<FileStore> MakeFiles(bool inMemory,
                                              const std::shared_ptr<FaultState>& state) {
    if (inMemory) return std::make_unique<FaultFileStore>(state);
    return std::make_unique<FaultFileStore>(MakeDiskFileStore(), state);
  }

  std::unique_ptr<TempDir> folder_;
  std::shared_ptr<FaultState> files_;
  FaultPrinter* printer_;  // owned by the machine; null when another printer was given

 public:
  Machine machine;
  Program p;

  // --- The printouts alone, without the program ---

  // The start-up settings with the job's default printer, scale and full load amps, for a
  // printout to take with the sink.
  PrintJob job;
  ByteSink sink;

 private:
  EventRecord events_;
};

}  // namespace ovcurve::testing
