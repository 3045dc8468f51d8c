#pragma once
// Runs the built program as a user would, in a fresh folder, and collects what it left.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/file_bytes.h"
#include "tests/support/temp_dir.h"

namespace ovcurve::testing {

struct RunResult {
  int status = -1;
  std::string errors;  // standard error
};

// Runs build/ovcurve with the arguments, in `dir`, no shell involved. `inChild`, if given,
// runs in the new process just before the program starts (limits, another user).
inline RunResult RunProgram(const std::filesystem::path& dir, std::vector<std::string> args,
                            const std::function<void()>& inChild = {}) {
  RunResult result;
  const std::string errPath = (dir / ".stderr").string();
  const pid_t pid = fork();
  if (pid == 0) {
    if (chdir(dir.c_str()) != 0) _exit(127);
    std::FILE* err = std::freopen(errPath.c_str(), "w", stderr);
    (void)err;
    if (inChild) inChild();
    std::vector<char*> argv;
    std::string binary = OVCURVE_BINARY;
    argv.push_back(binary.data());
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(binary.c_str(), argv.data());
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  result.errors = ReadWholeFile(errPath);
  std::filesystem::remove(errPath);
  return result;
}

// The same with every file write past `fileSizeLimit` bytes failing as on a full disk.
inline RunResult RunProgram(const std::filesystem::path& dir, std::vector<std::string> args,
                            rlim_t fileSizeLimit) {
  return RunProgram(dir, std::move(args), [fileSizeLimit] {
    const rlimit limit{fileSizeLimit, fileSizeLimit};
    // Past the limit the write fails with EFBIG instead of ending the program.
    std::signal(SIGXFSZ, SIG_IGN);
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(127);
  });
}

// A run whose standard output is kept as well.
struct OutputRun {
  int status = -1;
  std::string out, errors;
};

inline OutputRun RunProgramWithOutput(const std::filesystem::path& dir,
                                      std::vector<std::string> args) {
  const std::string outPath = (dir / ".stdout").string();
  const auto result = RunProgram(dir, std::move(args), [&outPath] {
    std::FILE* out = std::freopen(outPath.c_str(), "w", stdout);
    (void)out;
  });
  OutputRun ran{result.status, ReadWholeFile(outPath), result.errors};
  std::filesystem::remove(outPath);
  return ran;
}

// Width and height of a PNG file, or 0x0.
inline std::pair<int, int> PngSize(const std::string& path) {
  const std::string d = ReadWholeFile(path);
  if (d.size() < 24 || d.compare(1, 3, "PNG") != 0) return {0, 0};
  auto be32 = [&](std::size_t o) {
    return (static_cast<unsigned char>(d[o]) << 24) | (static_cast<unsigned char>(d[o + 1]) << 16) |
           (static_cast<unsigned char>(d[o + 2]) << 8) | static_cast<unsigned char>(d[o + 3]);
  };
  return {static_cast<int>(be32(16)), static_cast<int>(be32(20))};
}

// The number of a process that has ended: one that a file named after it no longer has.
inline pid_t EndedProcess() {
  const pid_t pid = ::fork();
  if (pid == 0) _exit(0);
  int status = 0;
  ::waitpid(pid, &status, 0);
  return pid;
}

// The user a run as root switches to in order to meet the permission checks the superuser
// passes by: the usual "nobody".
constexpr uid_t kOrdinaryUser = 65534;

// For RunProgram's `inChild`: the run is made as an ordinary user when the tests run as root
// (status 126 when that cannot be done).
inline void AsOrdinaryUser() {
  if (::geteuid() == 0 && (::setgid(kOrdinaryUser) != 0 || ::setuid(kOrdinaryUser) != 0))
    _exit(126);
}

// True when an ordinary user can start the program where it was built: a checkout inside a
// folder only root may enter (a private temporary folder) is out of its reach.
inline bool OrdinaryUserCanRunTheProgram() {
  if (::geteuid() != 0) return true;
  const pid_t pid = fork();
  if (pid == 0) {
    AsOrdinaryUser();
    _exit(::access(OVCURVE_BINARY, X_OK) == 0 ? 0 : 1);
  }
  int status = 0;
  return pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) &&
         WEXITSTATUS(status) == 0;
}

}  // namespace ovcurve::testing
