#pragma once
// Subcommands that work without the screen: rendering printer byte streams to pages, and
// batch printing of settings files.
#include <optional>
#include <string>

#include "model/protection_settings.h"

namespace ovcurve {

// ovcurve render IN.PRN -o OUT.pdf|OUT.png ; argv[0] is "render". Returns the exit status.
int RunRenderCommand(int argc, char** argv);

// ovcurve print SETTINGS.OV1 --printer epson|laserjet|ke ... ; argv[0] is "print".
int RunPrintCommand(int argc, char** argv);

// Tells the problem and the subcommand's usage on standard error; returns the status of a bad
// command line.
int UsageError(const std::string& usage, const std::string& problem);

// The settings of the file a subcommand is given, read as the L command reads them. The
// program's own names leave ".OV1" out, and so may `path`: it gains the extension when only
// the name with it exists. Nothing, with the reason in `problem`, for a file that cannot be
// read or loaded; `unreadable` tells which of the two.
std::optional<ProtectionSettings> ReadSettingsArgument(std::string& path, std::string& problem,
                                                       bool& unreadable);

}  // namespace ovcurve
