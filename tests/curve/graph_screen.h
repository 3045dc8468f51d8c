#pragma once
// A program on a headless screen in one of the graphics modes, as video mode selection
// leaves it, and the graph offsets of what was drawn.
#include <map>
#include <memory>
#include <utility>

#include "platform/file_store.h"
#include "platform/headless/headless_machine.h"
#include "platform/memory_printer.h"
#include "state/program.h"
#include "shell/video_mode.h"
#include "platform/host/disk_file_store.h"

namespace ovcurve {

struct GraphScreen {
  explicit GraphScreen(ScreenMode mode)
      : machine({}, 0, MakeDiskFileStore(), std::make_unique<MemoryPrinter>()), p(machine) {
    EnterScreenMode(p, mode);
    SetDefaultSettings(p.settings);
  }

  const Framebuffer& Screen() const { return machine.Screen(); }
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

  HeadlessMachine machine;
  Program p;
};

}  // namespace ovcurve
