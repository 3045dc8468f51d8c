#pragma once
// Runs a python3 script of the test's own on files (a format's own parser reading what the
// program wrote), with what it prints kept.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/support/file_bytes.h"
#include "tests/support/temp_dir.h"

namespace ovcurve::testing {

// Runs `script` (written into `dir`) with `args`; what it prints lands in `printed`. True
// when it ends with status 0.
inline bool RunPython(const TempDir& dir, const std::string& script,
                      const std::vector<std::string>& args, std::string& printed) {
  const std::string path = dir.File("check.py"), out = dir.File("printed.txt");
  WriteFileBytes(path, script);
  const pid_t pid = fork();
  if (pid == 0) {
    if (!std::freopen(out.c_str(), "w", stdout)) _exit(126);
    std::vector<std::string> all = {"python3", path};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    execvp("python3", argv.data());
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  printed = ReadWholeFile(out);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace ovcurve::testing
