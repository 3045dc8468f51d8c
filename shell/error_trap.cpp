#include "shell/error_trap.h"

#include <string>

#include "dialog/dialogs.h"
#include "platform/error_numbers.h"
#include "platform/program_end.h"
#include "session/color_scheme.h"
#include "shell/screen_layout.h"

namespace ovcurve {

bool IsRecoverableError(int number) {
  switch (number) {
    // The printer: the print command reports these itself.
    case error::kDeviceTimeout:
    case error::kDeviceFault:
    case error::kOutOfPaper:
    // Files: load and save report every file failure with their own message and the
    // settings in memory stay as they were, so none of these may end the run.
    case error::kBadFileNameOrNumber:
    case error::kFileNotFound:
    case error::kBadFileMode:
    case error::kFileAlreadyOpen:
    case error::kDeviceIo:
    case error::kFileAlreadyExists:
    case error::kDiskFull:
    case error::kInputPastEnd:
    case error::kBadRecordNumber:
    case error::kBadFileName:
    case error::kTooManyFiles:
    case error::kDeviceUnavailable:
    case error::kPermissionDenied:
    case error::kDiskNotReady:
    case error::kDiskMedia:
    case error::kRenameAcrossDisks:
    case error::kPathFileAccess:
    case error::kPathNotFound: return true;
    default: return false;
  }
}

void HandleRuntimeError(Program& p, int number) {
  if (IsRecoverableError(number)) {
    p.lastDeviceError = static_cast<std::int16_t>(number);
    return;
  }
  UseColor(p, kBoxColor);
  DrawDoubleBox(p, kFatalErrorBox);
  UseColor(p, kFatalErrorColor);
  constexpr std::string_view kBanner = "*  *  *  Error  *  *  *";
  const int first = kFatalErrorBox.FirstRow();
  PrintAt(p, first, kFatalBannerColumn, kBanner);
  PrintAt(p, first + 2, kFatalBannerColumn, kBanner);
  UseColor(p, kValueColor);
  PrintAt(p, first + 1, kFatalMessageColumn,
          "Error #" + std::to_string(number) + " Detected - Exiting to DOS");
  Pause(p, 2);
  p.io.SetScreenMode(ScreenMode::Text);
  p.io.ClearScreen();
  p.io.EndProgram(kFatalErrorStatus, "fatal");
}

void InstallErrorTrap(Program& p) {
  p.io.InstallErrorTrap([&p](int number) { HandleRuntimeError(p, number); });
}

}  // namespace ovcurve
