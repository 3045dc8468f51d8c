#pragma once
// Subcommands that work without the screen: rendering printer byte streams to pages, and
// batch printing of settings files.

namespace ovcurve {

// ovcurve render IN.PRN -o OUT.pdf|OUT.png ; argv[0] is "render". Returns the exit status.
int RunRenderCommand(int argc, char** argv);

// ovcurve print SETTINGS.OV1 --printer epson|laserjet|ke ... ; argv[0] is "print".
int RunPrintCommand(int argc, char** argv);

}  // namespace ovcurve
