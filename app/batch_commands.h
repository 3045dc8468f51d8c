#pragma once
// Subcommands that work without the screen: rendering printer byte streams to pages, and
// batch printing of settings files.
#include <memory>

#include "app/subcommand.h"

namespace ovcurve {

// ovcurve render IN.PRN -o OUT.pdf|OUT.png ...
std::unique_ptr<Subcommand> MakeRenderCommand();

// ovcurve print SETTINGS.OV1 --printer epson|laserjet|ke ...
std::unique_ptr<Subcommand> MakePrintCommand();

}  // namespace ovcurve
