#pragma once
// Questions the tests ask of a page: is there a dot at this spot, where do the dots end.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "render/page_model.h"

namespace ovcurve::test {

// A row of black grid cells side by side, in page units.
struct DotRun {
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;
};

// The page's dots as runs along each row of the dot grid (or every `rowStep` page units),
// top to bottom.
inline std::vector<DotRun> DotRuns(const Page& page, int rowStep = 0) {
  std::vector<DotRun> runs;
  const DotBitmap& dots = page.dots;
  const int step = rowStep > 0 ? rowStep : page.gridY;
  for (int y = 0; y < dots.Height(); y += step) {
    if (dots.RowBlank(y)) continue;
    for (int x = 0; x < dots.Width();) {
      if (!dots.Get(x, y)) {
        x += page.gridX;
        continue;
      }
      const int start = x;
      while (x < dots.Width() && dots.Get(x, y)) x += page.gridX;
      runs.push_back({start, y, x - start, step});
    }
  }
  return runs;
}

// True when a dot covers the point (inches from the sheet's top left corner).
inline bool DotAt(const Page& page, double x, double y) {
  const auto ux = static_cast<int>(std::floor(x * page.unitsX));
  const auto uy = static_cast<int>(std::floor(y * page.unitsY));
  return ux >= 0 && uy >= 0 && ux < page.dots.Width() && uy < page.dots.Height() &&
         page.dots.Get(ux, uy);
}

struct Box {
  double left = std::numeric_limits<double>::max();
  double top = std::numeric_limits<double>::max();
  double right = std::numeric_limits<double>::lowest();
  double bottom = std::numeric_limits<double>::lowest();
  double Width() const { return right - left; }
  double Height() const { return bottom - top; }
};

// The outer edges of all dots, in inches.
inline Box DotBox(const Page& page) {
  Box b;
  for (const auto& d : DotRuns(page)) {
    b.left = std::min(b.left, page.InchesX(d.x));
    b.top = std::min(b.top, page.InchesY(d.y));
    b.right = std::max(b.right, page.InchesX(d.x + d.width));
    b.bottom = std::max(b.bottom, page.InchesY(d.y + d.height));
  }
  return b;
}

// The text run holding `text`, or null.
inline const TextRun* FindText(const Page& page, const std::string& text) {
  for (const auto& run : page.text)
    if (run.text.find(text) != std::string::npos) return &run;
  return nullptr;
}

// The left edge of the cell of the first character of `text` in its run.
inline double TextX(const TextRun& run, const std::string& text) {
  return run.x + static_cast<double>(run.text.find(text)) * run.pitch;
}

}  // namespace ovcurve::test
