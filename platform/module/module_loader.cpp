#include "platform/module/module_loader.h"

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <string_view>

namespace ovcurve {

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

namespace {

bool IsFile(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

std::vector<std::string> ModuleCandidates(const std::string& fileName) {
  const std::string dir = ProgramFolder();
  return {dir + "/" + fileName, dir + "/" + OVCURVE_MODULE_DIR_FROM_PROGRAM + "/" + fileName};
}

ErrorOr<void*, KindedFailure<ModuleFailure>> OpenModuleEntry(const std::string& fileName,
                                                             const char* symbol,
                                                             const std::string& what) {
  const auto candidates = ModuleCandidates(fileName);
  std::string path;
  for (const auto& candidate : candidates) {
    if (IsFile(candidate)) {
      path = candidate;
      break;
    }
  }
  if (path.empty()) {
    std::string looked = "its module is missing (looked for";
    for (std::size_t i = 0; i < candidates.size(); ++i)
      looked += (i == 0 ? " " : " and ") + candidates[i];
    return KindedFailure<ModuleFailure>{ModuleFailure::Missing, looked + ")"};
  }
  void* module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!module) {
    const char* why = ::dlerror();
    return KindedFailure<ModuleFailure>{
        ModuleFailure::Broken,
        "cannot load the " + what + " module: " + std::string(why ? why : path)};
  }
  void* entry = ::dlsym(module, symbol);
  if (!entry) {
    return KindedFailure<ModuleFailure>{ModuleFailure::Broken,
                                        path + " is not the " + what + " module of this program"};
  }
  return entry;
}

std::string OwnedModuleReason(const KindedFailure<ModuleFailure>& failure,
                              const std::string& owner) {
  constexpr std::string_view kIts = "its ";
  if (failure.kind != ModuleFailure::Missing || failure.reason.rfind(kIts, 0) != 0)
    return failure.reason;
  return "the " + owner + "'s " + failure.reason.substr(kIts.size());
}

}  // namespace ovcurve
