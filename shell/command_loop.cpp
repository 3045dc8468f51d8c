#include "shell/command_loop.h"

#include "curve/curve_plot.h"
#include "curve/graph_frame.h"
#include "dialog/dialogs.h"
#include "dialog/entry_fields.h"
#include "model/settings_table.h"
#include "platform/program_end.h"
#include "session/color_scheme.h"
#include "shell/edit_setting.h"
#include "shell/error_trap.h"
#include "shell/help_screen.h"
#include "shell/main_screen.h"
#include "shell/print_command.h"
#include "shell/screen_layout.h"
#include "shell/settings_file_commands.h"
#include "shell/video_mode.h"

namespace ovcurve {

Command CommandForKey(const std::string& key) {
  if (key.size() != 1) return Command::Help;  // function and cursor keys
  if (const SettingRow* row = SettingForKey(key[0]))
    return row->prompt ? Command::EditSetting : Command::ToggleFrequency;
  switch (key[0]) {
    case 'L': return Command::Load;
    case 'S': return Command::Save;
    case 'P': return Command::Print;
    case 'X':
    case 27: return Command::Exit;
    default: return Command::Help;
  }
}

namespace {

void EchoKey(Program& p, const std::string& key) { PrintAt(p, kKeyEchoRow, kKeyEchoColumn, key); }

void CommonRestore(Program& p) {
  UseColor(p, kPromptColor);
  RestoreTitleArea(p);
  DrawGraphFrame(p);
  DrawProtectionCurve(p);
  PrintAt(p, kKeyEchoRow, kKeyEchoColumn, " ");
}

// The file name box of L and S; the command runs only when a name was given.
void FileNameDialog(Program& p, const std::string& key, bool load) {
  EchoKey(p, key);
  ShowDialogBox(p, kFileNameBox, kFileNameLabelColumn, {"Filename:"});
  EditFileName(p, p.currentFileName);
  if (!p.currentFileName.empty()) {
    if (load) {
      LoadSettings(p);
      FullRedraw(p);
    } else {
      SaveSettings(p);
    }
  }
  UseColor(p, kValueColor);
  PrintAt(p, kKeyEchoRow, kKeyEchoColumn, " ");
}

// The settings file the program was opened with, loaded as the L dialog loads a name typed
// into it: the box, the name, the outcome, and the screen drawn again.
void LoadStartFile(Program& p) {
  ShowDialogBox(p, kFileNameBox, kFileNameLabelColumn, {"Filename:"});
  ShowFileName(p, p.currentFileName);
  LoadSettings(p);
  FullRedraw(p);
  UseColor(p, kValueColor);
}

}  // namespace

void FullRedraw(Program& p) {
  p.io.ClearScreen();
  DrawMainScreen(p);
  DrawGraphFrame(p);
  DrawProtectionCurve(p);
  p.screenRedrawn = true;
}

void RunCommand(Program& p, const std::string& key) {
  UseColor(p, kEntryColor);
  p.screenRedrawn = false;
  switch (CommandForKey(key)) {
    case Command::EditSetting:
      EchoKey(p, key);
      EditSetting(p, key[0]);
      break;
    case Command::ToggleFrequency:
      EchoKey(p, key);
      ToggleFrequency(p);
      break;
    case Command::Load: FileNameDialog(p, key, true); break;
    case Command::Save: FileNameDialog(p, key, false); break;
    case Command::Print:
      PrintCommand(p);
      FullRedraw(p);
      break;
    case Command::Exit: p.io.EndProgram(0, "exit");
    case Command::Help:
      ShowHelp(p);
      FullRedraw(p);
      break;
  }
  if (!p.screenRedrawn) CommonRestore(p);
}

void RunCommandLoop(Program& p) {
  p.curvePoints = CurvePoints{};
  InstallErrorTrap(p);
  SelectVideoMode(p);
  DrawMainScreen(p);
  DrawGraphFrame(p);
  DrawProtectionCurve(p);
  ShowHelp(p);
  FullRedraw(p);
  if (p.loadAtStart) LoadStartFile(p);
  for (;;) RunCommand(p, UpperCaseKey(WaitForKey(p)));
}

int RunUntilEnd(Program& p) {
  try {
    RunCommandLoop(p);
  } catch (const ProgramEnd& end) {
    return end.status;
  }
}

}  // namespace ovcurve
