#pragma once
#include "session/program.h"

namespace ovcurve {

// The P command: printer menu, scale or full load amps, printer check, printout, settings
// page. The print job ends when it returns.
void PrintCommand(Program& p);

}  // namespace ovcurve
