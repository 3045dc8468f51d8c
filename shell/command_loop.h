#pragma once
#include <string>

#include "session/program.h"

namespace ovcurve {

enum class Command {
  EditSetting,      // the key of a typed setting: 1 to 5, 7 to 9, A to C
  ToggleFrequency,  // the key of the line frequency: 6
  Load,             // L
  Save,             // S
  Print,            // P
  Exit,             // X, Esc
  Help,             // anything else
};

// What a key (already upper-cased) does on the main screen.
Command CommandForKey(const std::string& key);

// Start-up in its fixed order, then the command loop until the program ends. Never returns:
// the run ends through the services' end of program.
[[noreturn]] void RunCommandLoop(Program& p);

// The whole run of a program's main(): the command loop until the program ends; the exit
// status it ended with.
int RunUntilEnd(Program& p);

// One pass of the loop for a key already read: dispatch and restore the screen.
void RunCommand(Program& p, const std::string& key);

// ClearScreen, main screen, graph frame and curve; marks the screen as redrawn.
void FullRedraw(Program& p);

}  // namespace ovcurve
