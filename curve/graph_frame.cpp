#include "curve/graph_frame.h"

namespace ovcurve {

// Placeholder until the graph is built.
void DrawGraphFrame(Program&) {}

}  // namespace ovcurve
