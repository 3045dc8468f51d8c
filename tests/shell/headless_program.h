#pragma once
// A Program on a headless machine in a chosen screen mode, with the start-up settings, the
// error trap installed and an event record to read back what was printed where.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/event_log.h"
#include "platform/headless/headless_machine.h"
#include "platform/memory_printer.h"
#include "state/display_mode.h"
#include "shell/error_trap.h"
#include "state/program.h"
#include "state/protection_settings.h"
#include "tests/support/event_texts.h"
#include "shell/video_mode.h"
#include "platform/host/disk_file_store.h"

namespace ovcurve::testing {

class HeadlessProgram {
 public:
  explicit HeadlessProgram(ScreenMode mode = ScreenMode::Vga,
                           std::unique_ptr<FileStore> files = MakeDiskFileStore(),
                           double startSeconds = 9 * 3600.0)
      : machine({}, startSeconds, std::move(files), std::make_unique<MemoryPrinter>()),
        p(machine) {
    machine.SetEventLog(&events);
    EnterScreenMode(p, mode);
    SetDefaultSettings(p.settings);
    InstallErrorTrap(p);
  }
  ~HeadlessProgram() {
    machine.SetEventLog(nullptr);
  }

  // Every text printed with its first character at (row, column), in order (UTF-8).
  std::vector<std::string> TextsAt(int row, int column) const {
    return testing::TextsInRecord(record.Text(), row, column);
  }

  // Columns first..last of a text row, as code page 437 bytes.
  std::string Row(int row, int first = 1, int last = 80) const {
    return machine.Screen().RowText(row).substr(static_cast<std::size_t>(first - 1),
                                                static_cast<std::size_t>(last - first + 1));
  }

  // The colour of the glyph in a cell (its brightest non-black pixel colour), -1 if blank.
  int CellColour(int row, int column) const {
    const Framebuffer& fb = machine.Screen();
    const int h = fb.Geometry().cellHeight;
    int colour = -1;
    for (int y = (row - 1) * h; y < row * h; ++y)
      for (int x = (column - 1) * 8; x < column * 8; ++x)
        if (const int c = fb.Pixel(x, y); c != 0) colour = c;
    return colour;
  }

  HeadlessMachine machine;
  Program p;

 private:
  MemoryEventSink record;
  EventLog events{record};
};

}  // namespace ovcurve::testing
