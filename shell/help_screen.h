#pragma once
#include "session/program.h"

namespace ovcurve {

// The boxed help page over the right half of the main screen, until a key is pressed.
void ShowHelp(Program& p);

}  // namespace ovcurve
