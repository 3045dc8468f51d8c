#include "shell/video_mode.h"

#include "dialog/dialogs.h"

namespace ovcurve {

void SelectVideoMode(Program& p) {
  p.io.ClearScreen();
  p.io.PrintText("Select Video Mode: ", true);
  p.io.PrintText("  1 - VGA (640x480, 16 Color)", true);
  p.io.PrintText("  2 - EGA (640x350, 16 Color)", true);
  p.io.PrintText("  3 - CGA (640x200, 2 Color)", true);
  p.io.PrintText("  4 - Quit ", true);
  ScreenMode mode;
  for (;;) {
    const std::string k = UpperCaseKey(WaitForKey(p));
    if (k == "1")
      mode = ScreenMode::Vga;
    else if (k == "2")
      mode = ScreenMode::Ega;
    else if (k == "3")
      mode = ScreenMode::Cga;
    else if (k == "4")
      p.io.EndProgram(0, "quit");
    else {
      RefusalBeep(p);
      continue;
    }
    break;
  }
  EnterScreenMode(p, mode);
  p.io.ClearScreen();
  SetDefaultSettings(p.settings);
}

void EnterScreenMode(Program& p, ScreenMode mode) {
  p.displayMode = DisplayModeFor(mode);
  p.io.SetScreenMode(mode);
}

}  // namespace ovcurve
