// A whole headless session driven by arbitrary keys: every dialog, in any order, with files
// in memory and a printer that keeps the bytes. After any key sequence the settings
// must hold values the program can show, every saved file must be whole and read back to
// the very bytes it holds, and every print job must end with the settings page's form feed.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/headless/headless_machine.h"
#include "platform/memory_file_store.h"
#include "platform/memory_printer.h"
#include "platform/program_end.h"
#include "session/program.h"
#include "settings_file/settings_record.h"
#include "shell/command_loop.h"

namespace {

using namespace ovcurve;

// Whole commands, so that loading, saving, printing and the edits with their warnings come
// up often and get past their dialogs.
const char* const kCommands[32] = {
    "LA\r",   "LB\r",    "SA\r",    "SB\r",       "LMOTOR123\r", "SMOTOR123\r", "P1\r",   "P2\r",
    "P3\r",   "P1075\r", "P2175\r", "P3100000\r", "P3002550\r",  "P2074\r",     "1300\r", "11600\r",
    "3600\r", "31200\r", "4085\r",  "4125\r",     "6",           "7300\r",      "A090\r", "B020\r",
    "C05\r",  "805\r",   "902\r",   "220\r",      "560\r",       "Y",           "N",      "X",
};

// Bytes below 128 are those characters typed (Enter 13, Esc 27, Backspace 8), so seeds read
// as key sequences; bytes from 128 to 223 are the function and cursor keys, and from 224 on
// whole commands.
void AddKeys(std::uint8_t b, KeyScript& script) {
  if (b < 128) {
    script.AddKey(std::string(1, static_cast<char>(b)));
  } else if (b < 224) {
    static const int kScan[] = {59, 60, 68, 71, 72, 73, 75, 77, 79, 80, 81, 82, 83, 133, 134};
    script.AddKey(key::Extended(kScan[b % (sizeof(kScan) / sizeof(kScan[0]))]));
  } else {
    for (const char* c = kCommands[b - 224]; *c; ++c) script.AddKey(std::string(1, *c));
  }
}

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "session: %s\n", what.c_str());
  std::abort();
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

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 400) return -1;  // long sessions add time, not new paths
  KeyScript script;
  script.AddKey(std::string(1, static_cast<char>('1' + (size ? data[0] % 3 : 0))));
  for (std::size_t i = 1; i < size; ++i) AddKeys(data[i], script);
  auto* printer = new MemoryPrinter;
  auto files = std::make_shared<FileMap>();
  HeadlessMachine machine(std::move(script), 9 * 3600.0, std::make_unique<MemoryFileStore>(files),
                          std::unique_ptr<PrinterPort>(printer));
  Program program(machine);
  int status = -1;
  try {
    RunCommandLoop(program);
  } catch (const ProgramEnd& end) {
    status = end.status;
  }
  if (status != 0 && status != 3) Fail("ended with status " + std::to_string(status));
  if (!Showable(program.settings)) Fail("keys alone left settings the program cannot show");
  for (const auto& [name, bytes] : *files) {
    if (!name.ends_with(".OV1")) continue;
    if (bytes.size() != 222) Fail(name + " is not 222 bytes");
    const auto loaded = DecodeSettingsFile(bytes);
    if (!loaded) Fail(name + " does not load");
    if (!Showable(*loaded)) Fail(name + " holds settings the program cannot show");
    if (EncodeSettingsFile(*loaded) != bytes) Fail(name + " does not read back");
  }
  // The printer never fails here, so every job that passed its check line is whole.
  const std::string& printed = printer->Bytes();
  const std::string_view pageEnd = "\x0c\r\n";
  if (printer->jobs > 0 && !std::string_view(printed).ends_with(pageEnd))
    Fail("a print job does not end with the settings page's form feed");
  return 0;
}
