#pragma once
#include "session/program.h"

namespace ovcurve {

// Computes curvePoints for the current settings and draws the curve into the graph.
void DrawProtectionCurve(Program& p);

}  // namespace ovcurve
