#pragma once
#include "session/program.h"

namespace ovcurve {

// The start-up menu: sets the chosen graphics mode, fills displayMode and gives the
// settings their start-up values; ends the program on Quit.
void SelectVideoMode(Program& p);

// Fills displayMode for the mode and switches the screen to it (cleared, cursor home). Also
// how tests and batch jobs set up the screen a run would have.
void EnterScreenMode(Program& p, ScreenMode mode);

}  // namespace ovcurve
