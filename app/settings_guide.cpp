#include "app/settings_guide.h"

#include <climits>
#include <cstdlib>

#include "platform/module/module_loader.h"

namespace ovcurve {

std::string SettingsGuideText() {
  const std::string beside = ProgramFolder() + "/" OVCURVE_DOC_DIR_FROM_PROGRAM "/docs/settings.md";
  char installed[PATH_MAX];
  const std::string where = ::realpath(beside.c_str(), installed)
                                ? std::string("  ") + installed + "\n"
                                : "  docs/settings.md of the source tree; once installed,\n"
                                  "  " OVCURVE_INSTALL_DOC_DIR "/docs/settings.md\n";
  return "\nWhat each setting and each line of the curve means, the keys and the .OV1 file "
         "layout:\n" +
         where + "The manual: man ovcurve.\n";
}

}  // namespace ovcurve
