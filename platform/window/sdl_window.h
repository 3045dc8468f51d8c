#pragma once
// The SDL2 window machine itself. The program reaches it through OpenWindowMachine
// (window_machine.h), which loads it from the window module only when a window is wanted.
#include <memory>
#include <string>

#include "errors/error_or.h"
#include "platform/services.h"

namespace ovcurve {

// The window in the 80x25 text mode, or why it cannot be opened.
ErrorOr<std::unique_ptr<Services>> OpenSdlWindow(std::unique_ptr<FileStore> files,
                                                 std::unique_ptr<PrinterPort> printer);

}  // namespace ovcurve

// The window module's one entry point. Takes ownership of files and printer; returns the
// machine (owned by the caller), or null with the reason in `problem`: a plain function and a
// string, which the program and the module, each with its own copy of the C++ runtime, share.
extern "C" ovcurve::Services* ovcurve_open_window(ovcurve::FileStore* files,
                                                  ovcurve::PrinterPort* printer,
                                                  std::string* problem);
