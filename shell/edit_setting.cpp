#include "shell/edit_setting.h"

namespace ovcurve {

// Placeholders until parameter editing is built.
void EditSetting(Program&, char) {}
void ToggleFrequency(Program& p) { p.screenRedrawn = true; }

}  // namespace ovcurve
