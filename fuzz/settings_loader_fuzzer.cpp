// Any bytes as a settings file. The load must take the file whole or leave the settings as
// they were, say which it did, and whatever it took must be shown and drawn on the screen,
// and saved again as 222 bytes that load back to the same settings. A file may hold more
// digits than the 7 a save writes, so the first save may round a current to 7 significant
// digits; from then on a save and a load change nothing.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "fuzz/fuzz_settings.h"
#include "platform/program_end.h"
#include "settings_file/settings_record.h"
#include "shell/command_loop.h"
#include "shell/error_trap.h"
#include "shell/settings_file_commands.h"

namespace {

using namespace ovcurve;

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "settings loader: %s\n", what);
  std::abort();
}

// Equal, but for currents rounded to 7 significant digits.
bool SameBut7DigitRounding(const ProtectionSettings& a, const ProtectionSettings& b) {
  const auto close = [](float x, float y) {
    return x == y || std::fabs(static_cast<double>(x) - y) <=
                         1e-6 * std::max(std::fabs(static_cast<double>(x)),
                                         std::fabs(static_cast<double>(y)));
  };
  ProtectionSettings c = a;
  for (float ProtectionSettings::*f :
       {&ProtectionSettings::instOvercurrent, &ProtectionSettings::lockedRotorCurrent,
        &ProtectionSettings::ultimateTripCurrent, &ProtectionSettings::jamTripCurrent,
        &ProtectionSettings::underloadTripCurrent}) {
    if (!close(a.*f, b.*f)) return false;
    c.*f = b.*f;
  }
  return c == b;
}

std::string Message(const Program& p) { return p.io.Screen().RowText(5).substr(4, 29); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 400) return -1;  // a file is read only up to its 222nd byte
  const std::string file(reinterpret_cast<const char*>(data), size);
  auto files = std::make_shared<FileMap>();
  (*files)["FUZZ.OV1"] = file;
  // The last byte past a whole file picks the screen mode, so that short files still vary.
  static const ScreenMode kModes[] = {ScreenMode::Vga, ScreenMode::Ega, ScreenMode::Cga};
  fuzz::FuzzProgram run(kModes[size % 3], files);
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
    if ((*files)["FUZZ.OV1"] != file) Fail("loading changed the file");

    // What was loaded is shown and drawn as it is.
    FullRedraw(p);

    p.currentFileName = "AGAIN";
    SaveSettings(p);
    if (Message(p) != "       Save Completed        ") Fail("saving the loaded settings failed");
    if ((*files)["AGAIN.OV1"].size() != 222) Fail("a saved file is not 222 bytes");
    const ProtectionSettings loaded = p.settings;
    const std::string saved = (*files)["AGAIN.OV1"];
    SetDefaultSettings(p.settings);
    LoadSettings(p);
    if (Message(p) != "       Load Completed        ") Fail("a saved file did not load");
    if (!SameBut7DigitRounding(p.settings, loaded)) Fail("a saved file loaded back different");
    SaveSettings(p);
    if ((*files)["AGAIN.OV1"] != saved) Fail("saving what was loaded gave other bytes");
  } catch (const ProgramEnd& end) {
    std::fprintf(stderr, "the program ended (status %d, %s)\n", end.status, end.reason.c_str());
    std::abort();
  }
  return 0;
}
