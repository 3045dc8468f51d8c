#include "shell/error_trap.h"

#include <string>

#include "platform/error_numbers.h"
#include "shell/dialogs.h"

namespace ovcurve {

bool IsRecoverableError(int number) {
  switch (number) {
    case error::kDeviceTimeout:
    case error::kDeviceFault:
    case error::kOutOfPaper:
    case error::kFileNotFound:
      return true;
    default:
      return false;
  }
}

void HandleRuntimeError(Program& p, int number) {
  if (IsRecoverableError(number)) {
    p.lastDeviceError = static_cast<std::int16_t>(number);
    return;
  }
  UseColor(p, 9);
  DrawDoubleBox(p, 10, 20, 5, 40);
  UseColor(p, 12);
  PrintAt(p, 11, 28, "*  *  *  Error  *  *  *");
  PrintAt(p, 13, 28, "*  *  *  Error  *  *  *");
  UseColor(p, 15);
  PrintAt(p, 12, 22, "Error #" + std::to_string(number) + " Detected - Exiting to DOS");
  Pause(p, 2);
  p.io.SetScreenMode(ScreenMode::Text);
  p.io.ClearScreen();
  p.io.EndProgram(1, "fatal");
}

void InstallErrorTrap(Program& p) {
  p.io.InstallErrorTrap([&p](int number) { HandleRuntimeError(p, number); });
}

}  // namespace ovcurve
