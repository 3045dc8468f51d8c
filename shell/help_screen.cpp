#include "shell/help_screen.h"

#include "shell/dialogs.h"

namespace ovcurve {

// Placeholder until the help page is built: waits for a key like the page does.
void ShowHelp(Program& p) {
  p.io.ReadKey();
  WaitForKey(p);
}

}  // namespace ovcurve
