#pragma once
// The SDL2 window machine itself. The program reaches it through OpenWindowMachine
// (window_machine.h), which loads it from the window module only when a window is wanted.
#include <memory>
#include <string>

#include "platform/services.h"

namespace ovcurve {

std::unique_ptr<Services> OpenSdlWindow(std::unique_ptr<FileStore> files,
                                        std::unique_ptr<PrinterPort> printer, std::string& problem);

}  // namespace ovcurve

// The window module's one entry point. Takes ownership of files and printer; returns the
// machine (owned by the caller) or null with `problem` set.
extern "C" ovcurve::Services* ovcurve_open_window(ovcurve::FileStore* files,
                                                  ovcurve::PrinterPort* printer,
                                                  std::string* problem);
