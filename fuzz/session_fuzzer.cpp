// A whole headless session driven by arbitrary keys: every dialog, in any order, with files
// in a scratch folder and a printer that keeps the bytes. After any key sequence the settings
// must hold values the program can show, and every saved file must be whole.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/headless_machine.h"
#include "platform/memory_printer.h"
#include "platform/program_end.h"
#include "shell/command_loop.h"
#include "shell/program.h"

namespace {

using namespace ovcurve;

// Bytes below 128 are those characters typed (Enter 13, Esc 27, Backspace 8), so seeds read
// as key sequences; bytes from 128 on are the function and cursor keys.
std::string KeyFor(std::uint8_t b) {
  if (b < 128) return std::string(1, static_cast<char>(b));
  static const int kScan[] = {59, 60, 68, 71, 72, 73, 75, 77, 79, 80, 81, 82, 83, 133, 134};
  return key::Extended(kScan[b % (sizeof(kScan) / sizeof(kScan[0]))]);
}

bool Showable(const ProtectionSettings& s) {
  auto in = [](double v, double lo, double hi) { return v >= lo && v <= hi; };
  return in(s.instOvercurrent * 100.0, 300, 1600) && in(s.iocStartDelay, 1, 20) &&
         in(s.lockedRotorCurrent * 100.0, 300, 1200) &&
         in(s.ultimateTripCurrent * 100.0, 85, 125) && in(s.coldStallTime, 1, 60) &&
         (s.lineFrequency == "60" || s.lineFrequency == "50") &&
         in(s.jamTripCurrent * 100.0, 100, 1200) && in(s.jamStartDelay, 0, 60) &&
         in(s.jamRunDelay, 0, 240) && in(s.underloadTripCurrent * 100.0, 0, 90) &&
         in(s.underloadStartDelay, 0, 100) && in(s.underloadRunDelay, 0, 10);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Saved files land in a scratch folder of this process.
  static std::string dir = (std::filesystem::temp_directory_path() /
                            ("ovcurve-fuzz-" + std::to_string(getpid())))
                               .string();
  std::filesystem::create_directories(dir);
  std::filesystem::current_path(dir);
  std::atexit([] {
    std::error_code ec;
    std::filesystem::current_path(std::filesystem::temp_directory_path(), ec);
    std::filesystem::remove_all(dir, ec);
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 400) return -1;  // long sessions add time, not new paths
  for (const auto& e : std::filesystem::directory_iterator(".")) std::filesystem::remove(e);
  std::vector<ScriptItem> script;
  ScriptItem mode;
  mode.key = std::string(1, static_cast<char>('1' + (size ? data[0] % 3 : 0)));
  script.push_back(mode);
  for (std::size_t i = 1; i < size; ++i) {
    ScriptItem item;
    item.key = KeyFor(data[i]);
    script.push_back(item);
  }
  auto printer = std::make_unique<MemoryPrinter>();
  HeadlessMachine machine(std::move(script), 9 * 3600.0, MakeDiskFileStore(), std::move(printer));
  Program program(machine);
  int status = -1;
  try {
    RunCommandLoop(program);
  } catch (const ProgramEnd& end) {
    status = end.status;
  }
  if (status != 0 && status != 3) {
    std::fprintf(stderr, "session ended with status %d\n", status);
    std::abort();
  }
  if (!Showable(program.settings)) {
    std::fprintf(stderr, "keys alone left settings the program cannot show\n");
    std::abort();
  }
  for (const auto& e : std::filesystem::directory_iterator(".")) {
    if (e.path().extension() == ".OV1" && std::filesystem::file_size(e.path()) != 222) {
      std::fprintf(stderr, "%s is not 222 bytes\n", e.path().c_str());
      std::abort();
    }
  }
  return 0;
}
