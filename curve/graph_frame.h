#pragma once
#include <cstdint>

#include "session/program.h"

namespace ovcurve {

// Clears the plotting area and draws the graph's frame and grid.
void DrawGraphFrame(Program& p);

}  // namespace ovcurve
