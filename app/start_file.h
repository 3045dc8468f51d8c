#pragma once
// A settings file named on the command line (as the desktop opens one from a file manager).
#include <string>

#include "errors/error_or.h"

namespace ovcurve {

// Makes the file's folder the current directory, where L, S and the printouts then go, and
// gives the name L and S start with (MOTOR1 for .../motor1.ov1); or why the file cannot be
// opened so: a settings file is named with 1 to 8 letters and digits and .OV1.
ErrorOr<std::string> EnterSettingsFolder(const std::string& path);

}  // namespace ovcurve
