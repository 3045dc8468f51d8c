#pragma once
// The three curve printouts and the settings page behind each of them. Each sends its bytes
// through the printer service as it builds them, one band or row at a time.
#include <cstdint>
#include <string>

#include "state/program.h"

namespace ovcurve {

// Epson/IBM 8-pin bit image at p.printScale inches per decade.
void PrintEpsonCurve(Program& p);
// HP LaserJet PCL raster at 150 dots per inch, at p.printScale inches per decade.
void PrintLaserJetCurve(Program& p);
// K&E 11x17 log-log paper on a wide-carriage dot-matrix printer, current axis in amperes.
void PrintKeCurve(Program& p, std::int32_t fullLoadAmps);
// The page of settings and notes that follows every curve printout.
void PrintSettingsPage(Program& p);

// The printout for p.printerType, then the settings page: what a print job holds after its
// check line.
void PrintCurveAndSettingsPage(Program& p);

}  // namespace ovcurve
