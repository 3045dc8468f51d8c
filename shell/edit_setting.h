#pragma once
#include "session/program.h"

namespace ovcurve {

// The dialog for one setting; key is "1" to "5", "7" to "9" or "A" to "C".
void EditSetting(Program& p, char key);
// Switches the line frequency between "60" and "50" and redraws what that changes (its value,
// the graph, the key's echo), so it marks the screen redrawn for the command loop.
void ToggleFrequency(Program& p);

}  // namespace ovcurve
