#include "shell/main_screen.h"

namespace ovcurve {

// Placeholder until the main screen is built.
void DrawMainScreen(Program&) {}
void RestoreTitleArea(Program&) {}

}  // namespace ovcurve
