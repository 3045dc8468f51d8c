#pragma once
#include "session/program.h"

namespace ovcurve {

// Writes the settings to currentFileName + ".OV1" and reports the outcome in the dialog box.
void SaveSettings(Program& p);
// Reads currentFileName + ".OV1" into the settings and reports the outcome.
void LoadSettings(Program& p);

}  // namespace ovcurve
