// Opens the window backend from the module beside the program. Runs without a window (the
// headless machine, render, print) never load SDL2 and the many libraries it pulls in.
#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <string>

#include "platform/window/window_machine.h"

namespace ovcurve {
namespace {

std::string ModulePath() {
  char exe[PATH_MAX];
  const ssize_t n = ::readlink("/proc/self/exe", exe, sizeof exe - 1);
  std::string dir = ".";
  if (n > 0) {
    exe[n] = '\0';
    dir = exe;
    dir.erase(dir.rfind('/') == std::string::npos ? 0 : dir.rfind('/'));
    if (dir.empty()) dir = "/";
  }
  return dir + "/libovcurve_window.so";
}

}  // namespace

std::unique_ptr<Services> OpenWindowMachine(std::unique_ptr<FileStore> files,
                                            std::unique_ptr<PrinterPort> printer,
                                            std::string& problem) {
  const std::string path = ModulePath();
  void* module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!module) {
    const char* why = ::dlerror();
    problem = "cannot load the window module: " + std::string(why ? why : path);
    return nullptr;
  }
  using Open = Services* (*)(FileStore*, PrinterPort*, std::string*);
  auto open = reinterpret_cast<Open>(::dlsym(module, "ovcurve_open_window"));
  if (!open) {
    problem = path + " is not the window module of this program";
    return nullptr;
  }
  // The module stays loaded for the rest of the run: the machine's code lives there.
  return std::unique_ptr<Services>(open(files.release(), printer.release(), &problem));
}

}  // namespace ovcurve
