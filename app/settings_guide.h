#pragma once
// Where the guide to the settings, the curve, the keys and the .OV1 layout is, for --help.
#include <string>

namespace ovcurve {

// The closing lines of --help: the installed guide by its full path when the program finds it
// in the documentation folder beside its bin/ folder (the package's /usr/share/doc/ovcurve,
// or wherever cmake --install put it); otherwise the guide in the source tree, and where an
// install will put it.
std::string SettingsGuideText();

}  // namespace ovcurve
