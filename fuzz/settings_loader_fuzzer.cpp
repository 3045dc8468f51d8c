// Any bytes as a settings file. The load must take the file whole or leave the settings as
// they were, say which it did, and whatever it took must be shown and drawn on the screen,
// saved again as 222 bytes and loaded back to the same settings.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "fuzz/fuzz_settings.h"
#include "platform/program_end.h"
#include "settings_file/settings_file.h"
#include "settings_file/settings_record.h"
#include "shell/command_loop.h"
#include "shell/error_trap.h"
#include "tests/settings_file/fault_file_store.h"

namespace {

using namespace ovcurve;

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "settings loader: %s\n", what);
  std::abort();
}

std::string Message(const Program& p) { return p.io.Screen().RowText(5).substr(4, 29); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 400) return -1;  // a file is read only up to its 222nd byte
  auto state = std::make_shared<testing::FaultState>();
  const std::string file(reinterpret_cast<const char*>(data), size);
  state->files["FUZZ.OV1"] = file;
  // The last byte past a whole file picks the screen mode, so that short files still vary.
  static const ScreenMode kModes[] = {ScreenMode::Vga, ScreenMode::Ega, ScreenMode::Cga};
  fuzz::FuzzProgram run(kModes[size % 3], std::make_unique<testing::FaultFileStore>(state));
  Program& p = run.p;
  InstallErrorTrap(p);
  p.currentFileName = "FUZZ";
  const ProtectionSettings before = p.settings;

  try {
    LoadSettings(p);
    const auto decoded = DecodeSettingsFile(file);
    if (decoded) {
      if (Message(p) != "       Load Completed        ") Fail("a whole file was not loaded");
      if (!(p.settings == *decoded)) Fail("the settings differ from the file");
    } else {
      if (Message(p) != "  Load Aborted - Disk Error  ") Fail("a refused file was not reported");
      if (!(p.settings == before)) Fail("a refused file changed the settings");
      return 0;
    }
    if (state->files["FUZZ.OV1"] != file) Fail("loading changed the file");

    // What was loaded is shown and drawn as it is.
    FullRedraw(p);

    p.currentFileName = "AGAIN";
    SaveSettings(p);
    if (Message(p) != "       Save Completed        ") Fail("saving the loaded settings failed");
    if (state->files["AGAIN.OV1"].size() != 222) Fail("a saved file is not 222 bytes");
    const ProtectionSettings loaded = p.settings;
    SetDefaultSettings(p.settings);
    LoadSettings(p);
    if (!(p.settings == loaded)) Fail("a saved file did not load back to the same settings");
  } catch (const ProgramEnd& end) {
    std::fprintf(stderr, "the program ended (status %d, %s)\n", end.status, end.reason.c_str());
    std::abort();
  }
  return 0;
}
