#include "settings_file/settings_file.h"

namespace ovcurve {

// Placeholders until settings files are built.
void SaveSettings(Program&) {}
void LoadSettings(Program&) {}

}  // namespace ovcurve
