#pragma once
// A sheet's dots on its dot grid (Page::gridX, gridY): one cell per grid step, the resolution
// at which both page writers set the dots down as one image.
#include <algorithm>
#include <cmath>

#include "render/page_model.h"

namespace ovcurve {

// The whole sheet in grid cells (at least one by one).
struct DotGridSize {
  int width = 1;
  int height = 1;
};

inline DotGridSize DotGridSizeOf(const Page& page) {
  return {std::max(1, static_cast<int>(std::ceil(page.width * page.unitsX / page.gridX))),
          std::max(1, static_cast<int>(std::ceil(page.height * page.unitsY / page.gridY)))};
}

// Calls lit(x, y) for each grid cell holding a dot, row by row from the top.
template <typename Lit>
void ForEachDotCell(const Page& page, const DotGridSize& size, Lit lit) {
  const DotBitmap& dots = page.dots;
  for (int y = 0; y < size.height; ++y) {
    const int sy = y * page.gridY;
    if (sy >= dots.Height() || dots.RowBlank(sy)) continue;
    for (int x = 0; x < size.width; ++x) {
      const int sx = x * page.gridX;
      if (sx < dots.Width() && dots.Get(sx, sy)) lit(x, y);
    }
  }
}

}  // namespace ovcurve
