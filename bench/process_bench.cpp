// Whole runs of the program as processes, timed from start to exit, beside their baselines:
// a headless session (start, VGA, help, load, print, exit) beside starting a trivial
// process, and `ovcurve print` of the start-up curve to PDF beside a short matplotlib script
// drawing the same curve to PDF. Peak memory is the largest resident set of any run.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

// A scratch folder holding START.OV1, the start-up settings, for the runs to load.
class Folder {
 public:
  Folder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "ovcurve-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data())) path_ = pattern;
    const char* fields[] = {" 8",  " 1",   " 6", " 1",   " 15", " 12",
                            " 60", " 240", " 0", " 100", " 10"};
    std::string file;
    for (const char* f : fields) file += std::string(f) + std::string(20 - std::strlen(f), ' ');
    std::ofstream(path_ / "START.OV1", std::ios::binary) << file << "60";
  }
  ~Folder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  std::string File(const std::string& name) const { return (path_ / name).string(); }
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

struct RunResult {
  int status = -1;
  long maxRssKiB = 0;
};

// Runs the program in `dir` with its output discarded and waits for it.
RunResult Run(const std::vector<std::string>& args, const std::filesystem::path& dir) {
  std::vector<char*> argv;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 29))
  posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
#endif
  RunResult r;
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
    int status = 0;
    rusage usage{};
    if (::wait4(pid, &status, 0, &usage) == pid) {
      r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      r.maxRssKiB = usage.ru_maxrss;
    }
  }
  posix_spawn_file_actions_destroy(&actions);
  return r;
}

void TimeRuns(benchmark::State& state, const std::vector<std::string>& args, const Folder& folder) {
  long peak = 0;
  for (auto _ : state) {
    const RunResult r = Run(args, folder.Path());
    if (r.status != 0) {
      state.SkipWithError(("exit status " + std::to_string(r.status) + ": " + args[0]).c_str());
      return;
    }
    peak = std::max(peak, r.maxRssKiB);
  }
  state.counters["peak_MiB"] = static_cast<double>(peak) / 1024.0;
}

void BM_TrivialProcess(benchmark::State& state) {
  Folder folder;
  TimeRuns(state, {"/bin/true"}, folder);
}
BENCHMARK(BM_TrivialProcess)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

void BM_HeadlessSession(benchmark::State& state) {
  Folder folder;
  // VGA, the help page gone with Esc, load START, print on the LaserJet at 1.25, exit.
  TimeRuns(state,
           {OVCURVE_BINARY, "--headless", "--keys", "1{Esc}LSTART{Enter}P2{Enter}X", "--printer",
            folder.File("printer.prn")},
           folder);
}
BENCHMARK(BM_HeadlessSession)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

void BM_OvcurvePrintPdf(benchmark::State& state) {
  Folder folder;
  TimeRuns(state,
           {OVCURVE_BINARY, "print", folder.File("START.OV1"), "--printer", "laserjet", "-o",
            folder.File("curve.pdf")},
           folder);
}
BENCHMARK(BM_OvcurvePrintPdf)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

// Debian's matplotlib belongs to the system's Python.
void BM_MatplotlibPdf(benchmark::State& state) {
  Folder folder;
  if (Run({"/usr/bin/python3", "-c", "import matplotlib"}, folder.Path()).status != 0) {
    state.SkipWithError("n/a: python3-matplotlib is not installed");
    return;
  }
  TimeRuns(state, {"/usr/bin/python3", OVCURVE_PEER_SCRIPT, folder.File("curve.pdf")}, folder);
}
BENCHMARK(BM_MatplotlibPdf)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
