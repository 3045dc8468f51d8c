// Opens the window backend from its module. Runs without a window (the headless machine,
// render, print) never load SDL2 and the many libraries it pulls in.
#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <string>
#include <vector>

#include "platform/window/window_machine.h"

namespace ovcurve {
namespace {

constexpr const char* kModuleName = "libovcurve_window.so";

// The folder of the running program, from wherever it was started.
std::string ProgramFolder() {
  char exe[PATH_MAX];
  const ssize_t n = ::readlink("/proc/self/exe", exe, sizeof exe - 1);
  if (n <= 0) return ".";
  exe[n] = '\0';
  std::string dir = exe;
  const auto slash = dir.rfind('/');
  dir.erase(slash == std::string::npos ? 0 : slash);
  return dir.empty() ? "/" : dir;
}

bool IsFile(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

std::vector<std::string> WindowModuleCandidates() {
  const std::string dir = ProgramFolder();
  // Beside the program (the build tree, or a program copied with its module), then the
  // library folder of an installed program (bin/../lib/ovcurve).
  return {dir + "/" + kModuleName,
          dir + "/" + OVCURVE_MODULE_DIR_FROM_PROGRAM + "/" + kModuleName};
}

std::unique_ptr<Services> OpenWindowMachine(std::unique_ptr<FileStore> files,
                                            std::unique_ptr<PrinterPort> printer,
                                            std::string& problem, WindowFailure& failure) {
  std::string path;
  for (const auto& candidate : WindowModuleCandidates()) {
    if (IsFile(candidate)) {
      path = candidate;
      break;
    }
  }
  if (path.empty()) {
    failure = WindowFailure::ModuleMissing;
    const auto candidates = WindowModuleCandidates();
    problem = "its module is missing (looked for";
    for (std::size_t i = 0; i < candidates.size(); ++i)
      problem += (i == 0 ? " " : " and ") + candidates[i];
    problem += ")";
    return nullptr;
  }
  failure = WindowFailure::ModuleBroken;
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
  failure = WindowFailure::NoDisplay;
  return std::unique_ptr<Services>(open(files.release(), printer.release(), &problem));
}

}  // namespace ovcurve
