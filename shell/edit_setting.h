#pragma once
#include "state/program.h"

namespace ovcurve {

// The dialog for one setting; key is "1" to "5", "7" to "9" or "A" to "C".
void EditSetting(Program& p, char key);
// Switches the line frequency between "60" and "50" and redraws the graph.
void ToggleFrequency(Program& p);

}  // namespace ovcurve
