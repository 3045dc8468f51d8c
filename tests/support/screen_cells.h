#pragma once
// Reading a screen back by its text cells: the code page 437 bytes of a row and the colour
// a glyph was drawn in.
#include <cstddef>
#include <string>

#include "platform/framebuffer.h"

namespace ovcurve::testing {

// Columns first..last (1-based) of a text row, as code page 437 bytes.
inline std::string RowColumns(const Framebuffer& fb, int row, int first = 1, int last = 80) {
  return fb.RowText(row).substr(static_cast<std::size_t>(first - 1),
                                static_cast<std::size_t>(last - first + 1));
}

// The colour of the glyph in a cell (the colour of its lit pixels, the last one found if
// they differ), -1 for a cell with no lit pixel.
inline int CellColor(const Framebuffer& fb, int row, int column) {
  const int h = fb.Geometry().cellHeight;
  int color = -1;
  for (int y = (row - 1) * h; y < row * h; ++y)
    for (int x = (column - 1) * 8; x < column * 8; ++x)
      if (const int c = fb.Pixel(x, y); c != 0) color = c;
  return color;
}

}  // namespace ovcurve::testing
