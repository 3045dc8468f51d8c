#include "shell/settings_file_commands.h"

#include <string>
#include <string_view>

#include "dialog/dialogs.h"
#include "settings_file/settings_record.h"
#include "shell/screen_layout.h"

namespace ovcurve {

namespace {

std::string FileNameOf(const Program& p) { return p.currentFileName + ".OV1"; }

// The outcome, inside the file name box, in the colour the name field left.
void Report(Program& p, std::string_view message) {
  RefusalBeep(p);
  PrintAt(p, kFileNameBox.FirstRow(), kFileOutcomeColumn, message, true);
  Pause(p, 2);
}

}  // namespace

void SaveSettings(Program& p) {
  // The new contents go to a neighbouring file that takes the name only once every byte is
  // written and closed; a failure at any step leaves an existing file as it was.
  p.lastDeviceError = 0;
  p.io.OpenFile(FileNameOf(p), FilePurpose::Replace);
  if (p.lastDeviceError == 0) {
    for (const FileField& field : EncodeFileFields(p.settings)) {
      p.io.WriteFieldAt(field.position, field.bytes);
      if (p.lastDeviceError != 0) break;
    }
    // Closing after a failed write discards the unfinished file; the write's error is the
    // one worth keeping.
    const std::int16_t writeError = p.lastDeviceError;
    p.io.CloseFile();
    if (writeError != 0) p.lastDeviceError = writeError;
  }
  if (p.lastDeviceError != 0)
    p.io.TellConsole("cannot save " + FileNameOf(p) + ": " + p.io.FileProblem(p.lastDeviceError));
  Report(p, p.lastDeviceError == 0 ? "       Save Completed        "
                                   : "  Save Aborted - Disk Error  ");
}

void LoadSettings(Program& p) {
  // The file is read whole and checked before any setting changes, so a load either takes
  // the file entirely or leaves the settings as they were.
  p.lastDeviceError = 0;
  p.io.OpenFile(FileNameOf(p), FilePurpose::ReadSequential);
  std::string bytes;
  if (p.lastDeviceError == 0) {
    bytes = p.io.ReadFieldAt(1, kSettingsFileBytes);
    p.io.CloseFile();
  }
  std::string why;
  if (p.lastDeviceError == 0) {
    const auto loaded = DecodeSettingsFile(bytes);
    if (loaded) {
      p.settings = *loaded;
      Report(p, "       Load Completed        ");
      return;
    }
    why = "not a settings file the program can load: " + loaded.Reason();
  } else {
    why = p.io.FileProblem(p.lastDeviceError);
  }
  p.io.TellConsole("cannot load " + FileNameOf(p) + ": " + why);
  Report(p, "  Load Aborted - Disk Error  ");
}

}  // namespace ovcurve
