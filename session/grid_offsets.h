#pragma once
// The offsets of the graph's grid lines, worked out for one display mode and kept: every
// drawing of the graph in that mode rules the same grid, and placing a line costs a
// logarithm.
#include <cstdint>
#include <vector>

#include "model/display_mode.h"

namespace ovcurve {

struct GridOffsets {
  bool known = false;
  DisplayMode mode;                      // the mode they were worked out for
  std::vector<std::int16_t> vertical;    // from the left edge of the plotting area
  std::vector<std::int16_t> horizontal;  // up from its bottom edge
};

}  // namespace ovcurve
