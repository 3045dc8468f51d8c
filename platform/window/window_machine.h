#pragma once
// The desktop window backend (SDL2): the default machine of an interactive run.
#include <memory>
#include <string>
#include <vector>

#include "errors/error_or.h"
#include "platform/services.h"

namespace ovcurve {

// Why a window could not be opened: the module is not where the program looks for it, it is
// there but does not load, or it loaded and found no display.
enum class WindowFailure { ModuleMissing, ModuleBroken, NoDisplay };

// Opens the window in the 80x25 text mode, or tells why and what kind of failure it was.
ErrorOr<std::unique_ptr<Services>, KindedFailure<WindowFailure>> OpenWindowMachine(
    std::unique_ptr<FileStore> files, std::unique_ptr<PrinterPort> printer);

// Where the window module is looked for, in order.
std::vector<std::string> WindowModuleCandidates();

}  // namespace ovcurve
