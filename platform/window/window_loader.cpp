// Opens the window backend from its module. Runs without a window (the headless machine,
// render, print) never load SDL2 and the many libraries it pulls in.
#include "platform/module/module_loader.h"
#include "platform/window/window_machine.h"

namespace ovcurve {
namespace {

constexpr const char* kModuleName = "libovcurve_window.so";

}  // namespace

std::vector<std::string> WindowModuleCandidates() { return ModuleCandidates(kModuleName); }

ErrorOr<std::unique_ptr<Services>, KindedFailure<WindowFailure>> OpenWindowMachine(
    std::unique_ptr<FileStore> files, std::unique_ptr<PrinterPort> printer) {
  using Open = Services* (*)(FileStore*, PrinterPort*, std::string*);
  auto entry = OpenModuleEntry(kModuleName, "ovcurve_open_window", "window");
  if (!entry) {
    return KindedFailure<WindowFailure>{entry.Error().kind == ModuleFailure::Missing
                                            ? WindowFailure::ModuleMissing
                                            : WindowFailure::ModuleBroken,
                                        entry.Reason()};
  }
  // The module stays loaded for the rest of the run: the machine's code lives there.
  std::string problem;
  std::unique_ptr<Services> machine(
      reinterpret_cast<Open>(*entry)(files.release(), printer.release(), &problem));
  if (!machine) return KindedFailure<WindowFailure>{WindowFailure::NoDisplay, problem};
  return machine;
}

}  // namespace ovcurve
