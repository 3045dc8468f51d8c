#pragma once
// The desktop window backend (SDL2): the default machine of an interactive run.
#include <memory>
#include <string>
#include <vector>

#include "platform/services.h"

namespace ovcurve {

// Why a window could not be opened: the module is not where the program looks for it, it is
// there but does not load, or it loaded and found no display.
enum class WindowFailure { ModuleMissing, ModuleBroken, NoDisplay };

// Opens the window in the 80x25 text mode. Returns null and explains in `problem` and
// `failure` when it cannot.
std::unique_ptr<Services> OpenWindowMachine(std::unique_ptr<FileStore> files,
                                            std::unique_ptr<PrinterPort> printer,
                                            std::string& problem, WindowFailure& failure);

// Where the window module is looked for, in order.
std::vector<std::string> WindowModuleCandidates();

}  // namespace ovcurve
