#pragma once
// The text under the Epson/IBM and LaserJet graphs: the current axis labels, spaced for a
// decade of `scale` inches at 10 characters per inch, and the titles.
#include "state/program.h"

namespace ovcurve {

void SendTitleLines(Program& p, float scale);

}  // namespace ovcurve
