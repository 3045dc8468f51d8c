#include "curve/curve_plot.h"

namespace ovcurve {

// Placeholder until the curve plot is built.
void DrawProtectionCurve(Program&) {}

}  // namespace ovcurve
