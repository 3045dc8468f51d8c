// The entry point of libovcurve_window.so, the module that holds everything SDL2 brings in.
#include "platform/window/sdl_window.h"

extern "C" __attribute__((visibility("default"))) ovcurve::Services* ovcurve_open_window(
    ovcurve::FileStore* files, ovcurve::PrinterPort* printer, std::string* problem) {
  auto window = ovcurve::OpenSdlWindow(std::unique_ptr<ovcurve::FileStore>(files),
                                       std::unique_ptr<ovcurve::PrinterPort>(printer));
  if (!window) {
    *problem = window.Reason();
    return nullptr;
  }
  return window->release();
}
