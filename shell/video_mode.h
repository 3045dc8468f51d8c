#pragma once
#include "shell/program.h"

namespace ovcurve {

// The start-up menu: sets the chosen graphics mode, fills displayMode and gives the
// settings their start-up values; ends the program on Quit.
void SelectVideoMode(Program& p);

}  // namespace ovcurve
