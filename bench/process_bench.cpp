// Whole runs of the program as processes, timed from start to exit, beside their baselines:
// a headless session (start, VGA, help, load, print, exit) beside starting a trivial
// process, `ovcurve print` of the start-up curve to PDF beside a short matplotlib script
// drawing the same curve to PDF, and `ovcurve study` of ten devices and a measured start. Peak
// memory is the largest resident set of any run.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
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

// A motor study of the start-up settings with ten devices (fuses' bands, cables, breakers) and a
// measured start: a COMTRADE record (2013, binary) of three phase currents, 60 s at 1 kHz on a
// 50 Hz line, 600 A for 5 s, then 100 A.
void WriteStudy(const Folder& folder) {
  std::string study =
      "title = \"Benchmark study\"\nsettings = \"START.OV1\"\n"
      "[motor]\nfla = 100\nlocked_rotor = 5\nacceleration_time = 5\nasymmetry = 1.5\n"
      "hot_stall_time = 25\n"
      "thermal_limit = [[2, 200], [4, 40]]\n[ct]\nprimary = 200\nsecondary = 5\n"
      "[system]\nfault_current = 20000\n";
  for (int i = 0; i < 4; ++i)
    study += "[[device]]\nname = \"fuse " + std::to_string(i) +
             "\"\nrole = \"upstream\"\ncurve = [[" + std::to_string(900 + 100 * i) +
             ", 400, 800], [3000, 5, 10], [20000, 0.5, 1]]\n";
  for (int i = 0; i < 3; ++i)
    study +=
        "[[device]]\nname = \"cable " + std::to_string(i) +
        "\"\nrole = \"protected\"\nkind = \"cable\"\narea_mm2 = " + std::to_string(95 + 50 * i) +
        "\nk = 143\n";
  for (int i = 0; i < 3; ++i)
    study += "[[device]]\nname = \"breaker " + std::to_string(i) +
             "\"\nrole = \"shown\"\ncurve = [[2000, 0.2, 0.3], [20000, 0.05, 0.08]]\n";
  study += "[[record]]\nname = \"start\"\nfile = \"start.cfg\"\nchannel = \"IA\"\n";
  std::ofstream(folder.File("study.toml"), std::ios::binary) << study;
  constexpr int kSamples = 60000, kRate = 1000;
  std::ofstream(folder.File("start.cfg"), std::ios::binary)
      << "Bench,recorder,2013\n3,3A,0D\n"
      << "1,IA,A,motor,A,0.1,0,0,-32767,32767,200,5,P\n"
      << "2,IB,B,motor,A,0.1,0,0,-32767,32767,200,5,P\n"
      << "3,IC,C,motor,A,0.1,0,0,-32767,32767,200,5,P\n"
      << "50\n1\n"
      << kRate << "," << kSamples << "\n"
      << "01/02/2024,10:00:00.000000\n01/02/2024,10:00:00.000000\nBINARY\n1\n0,0\n0,0\n";
  std::string dat;
  const auto put = [&dat](std::uint32_t v, int bytes) {
    for (int b = 0; b < bytes; ++b) dat += static_cast<char>((v >> (8 * b)) & 0xff);
  };
  for (int n = 0; n < kSamples; ++n) {
    put(static_cast<std::uint32_t>(n + 1), 4);
    put(static_cast<std::uint32_t>(n * 1000), 4);
    const double rms = n < 5 * kRate ? 600 : 100;
    for (int phase = 0; phase < 3; ++phase) {
      const double amps =
          rms * std::sqrt(2.0) * std::sin(2 * M_PI * (50.0 * n / kRate + phase / 3.0));
      put(static_cast<std::uint32_t>(static_cast<std::int16_t>(std::lround(amps / 0.1))) & 0xffff,
          2);
    }
  }
  std::ofstream(folder.File("start.dat"), std::ios::binary) << dat;
}

// `ovcurve study` of that study, as text; `extra` adds to its command line, so that another
// output of the same study is one more capture below (a sheet: {"-o", "sheet.pdf"}).
void BM_OvcurveStudy(benchmark::State& state, std::vector<std::string> extra) {
  Folder folder;
  WriteStudy(folder);
  std::vector<std::string> args = {OVCURVE_BINARY, "study", folder.File("study.toml")};
  for (const std::string& a : extra)
    args.push_back(a.find('.') != std::string::npos ? folder.File(a) : a);
  TimeRuns(state, args, folder);
}
BENCHMARK_CAPTURE(BM_OvcurveStudy, text, std::vector<std::string>{})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);
BENCHMARK_CAPTURE(BM_OvcurveStudy, sheet_pdf, std::vector<std::string>{"-o", "sheet.pdf"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);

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
