#pragma once
// The desktop window backend (SDL2): the default machine of an interactive run.
#include <memory>
#include <string>

#include "platform/services.h"

namespace ovcurve {

// Opens the window in the 80x25 text mode. Returns null and explains in `problem` when no
// display can be opened.
std::unique_ptr<Services> OpenWindowMachine(std::unique_ptr<FileStore> files,
                                            std::unique_ptr<PrinterPort> printer,
                                            std::string& problem);

}  // namespace ovcurve
