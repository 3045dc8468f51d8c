#pragma once
// Subcommands that read and write a settings file's twelve values by name, as the main
// screen shows and takes them, for scripts that set a relay up without the screen.
#include <memory>

#include "app/subcommand.h"

namespace ovcurve {

// ovcurve show SETTINGS.OV1 [--format text|json]
std::unique_ptr<Subcommand> MakeShowCommand();

// ovcurve set SETTINGS.OV1 KEY=VALUE ... [--accept-warnings]
std::unique_ptr<Subcommand> MakeSetCommand();

}  // namespace ovcurve
