#pragma once
#include "session/program.h"

namespace ovcurve {

// The version the title block shows, for the program's --version.
inline constexpr char kScreenVersion[] = "V1.2";

// The settings panel, title block, legends and decade labels, on a cleared screen.
void DrawMainScreen(Program& p);
// Rewrites the title block (rows 2 to 6) in the current colour, erasing any dialog there.
void RestoreTitleArea(Program& p);

}  // namespace ovcurve
