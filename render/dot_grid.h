#pragma once
// A sheet's dots on its dot grid (Page::gridX, gridY): one cell per grid step, the resolution
// at which both page writers set the dots down as one image.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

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

// Calls lit(x, y) for each grid cell holding a dot, row by row from the top, left to right;
// the rows' words are scanned for their set bits, so that the time goes with the ink.
template <typename Lit>
void ForEachDotCell(const Page& page, const DotGridSize& size, Lit lit) {
  const DotBitmap& dots = page.dots;
  const int words = (dots.Width() + 63) / 64;
  for (int y = 0; y < size.height; ++y) {
    const int sy = y * page.gridY;
    if (sy >= dots.Height()) break;
    const std::uint64_t* row = dots.RowWords(sy);
    if (!row) continue;
    for (int w = 0; w < words; ++w) {
      for (std::uint64_t bits = row[w]; bits != 0; bits &= bits - 1) {
        const int sx = w * 64 + std::countr_zero(bits);
        if (sx % page.gridX != 0 || sx >= dots.Width()) continue;
        const int x = sx / page.gridX;
        if (x < size.width) lit(x, y);
      }
    }
  }
}

}  // namespace ovcurve
