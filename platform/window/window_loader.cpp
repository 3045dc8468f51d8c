// Opens the window backend from its module. Runs without a window (the headless machine,
// render, print) never load SDL2 and the many libraries it pulls in.
#include "platform/module/module_loader.h"
#include "platform/window/window_machine.h"

namespace ovcurve {
namespace {

constexpr const char* kModuleName = "libovcurve_window.so";

}  // namespace

std::vector<std::string> WindowModuleCandidates() { return ModuleCandidates(kModuleName); }

std::unique_ptr<Services> OpenWindowMachine(std::unique_ptr<FileStore> files,
                                            std::unique_ptr<PrinterPort> printer,
                                            std::string& problem, WindowFailure& failure) {
  using Open = Services* (*)(FileStore*, PrinterPort*, std::string*);
  ModuleFailure why = ModuleFailure::None;
  auto open = reinterpret_cast<Open>(
      OpenModuleEntry(kModuleName, "ovcurve_open_window", "window", problem, why));
  if (!open) {
    failure =
        why == ModuleFailure::Missing ? WindowFailure::ModuleMissing : WindowFailure::ModuleBroken;
    return nullptr;
  }
  // The module stays loaded for the rest of the run: the machine's code lives there.
  failure = WindowFailure::NoDisplay;
  return std::unique_ptr<Services>(open(files.release(), printer.release(), &problem));
}

}  // namespace ovcurve
