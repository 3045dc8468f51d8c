#pragma once
// Questions the tests ask of a page: is there a dot at this spot, where do the dots end.
#include <algorithm>
#include <limits>
#include <string>

#include "render/page_model.h"

namespace ovcurve::test {

// True when a dot covers the point (inches from the sheet's top left corner).
inline bool DotAt(const Page& page, double x, double y) {
  const double ux = x * page.unitsX;
  const double uy = y * page.unitsY;
  return std::any_of(page.dots.begin(), page.dots.end(), [&](const DotRun& d) {
    return ux >= d.x && ux < d.x + d.width && uy >= d.y && uy < d.y + d.height;
  });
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
  for (const auto& d : page.dots) {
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
