#include "curve/graph_frame.h"

#include <cmath>
#include <optional>
#include <vector>

#include "model/graph_geometry.h"

namespace ovcurve {

namespace {

using OffsetOf = std::optional<std::int16_t> (*)(const DisplayMode&, float);

// Lines at every multiple 1 to 9 of each decade from firstStep up, while their offset stays
// below the limit. The values are summed in single precision as they always were; the small
// tolerance absorbs the summing error at the tenth step.
template <typename DrawAt>
void LogarithmicLines(const DisplayMode& d, float firstStep, OffsetOf offsetOf, int limit,
                      DrawAt drawAt) {
  float step = firstStep;
  float value = 0;
  for (;;) {
    value += step;
    if (value > 10 * step + 0.001f) {
      step *= 10;
      value = step;
      continue;
    }
    const std::optional<std::int16_t> offset = offsetOf(d, value);
    if (!offset || *offset >= limit) return;
    drawAt(*offset);
  }
}

// The grid's offsets for the program's display mode, worked out again only when the mode is
// not the one they were worked out for.
const GridOffsets& Grid(Program& p) {
  const DisplayMode& d = p.displayMode;
  GridOffsets& grid = p.gridOffsets;
  if (grid.known && grid.mode == d) return grid;
  grid.known = true;
  grid.mode = d;
  grid.vertical.clear();
  grid.horizontal.clear();
  const auto vertical = [&grid](int x) { grid.vertical.push_back(static_cast<std::int16_t>(x)); };
  const auto horizontal = [&grid](int y) {
    grid.horizontal.push_back(static_cast<std::int16_t>(y));
  };
  if (!(d.pixelsPerDecade > 0 && d.verticalScale > 0 && std::isfinite(d.verticalScale))) {
    // no decades to draw a grid by
  } else if (!d.useColor) {
    // The two-colour screen is too coarse for more than the decade lines.
    for (float current : {0.1f, 1.0f, 10.0f, 100.0f}) vertical(CurrentToX(d, current));
    for (float time : {0.01f, 0.1f, 1.0f, 10.0f, 100.0f}) horizontal(TimeToY(d, time));
  } else {
    LogarithmicLines(d, 0.1f, TryCurrentToX, d.graphWidth, vertical);
    LogarithmicLines(d, 0.01f, TryTimeToY, d.graphHeight, horizontal);
  }
  return grid;
}

}  // namespace

void DrawGraphFrame(Program& p) {
  const DisplayMode& d = p.displayMode;
  const int left = d.graphLeft, bottom = d.graphBottom, width = d.graphWidth,
            height = d.graphHeight;
  // The area is cleared, then the two frames and the grid are ruled over it in one colour:
  // one pass over the area instead of one per line (see Framebuffer::FillRuled).
  const GridOffsets& grid = Grid(p);
  std::vector<Framebuffer::Rule> rules;
  rules.reserve(8 + grid.vertical.size() + grid.horizontal.size());
  const auto box = [&rules](int x1, int y1, int x2, int y2) {
    const auto sides = Framebuffer::BoxSides(x1, y1, x2, y2);
    rules.insert(rules.end(), sides.begin(), sides.end());
  };
  const int outerLeft = left - 1, outerBottom = bottom + 1, outerRight = left + width + 1,
            outerTop = bottom - height - 1;
  box(outerLeft, outerBottom, outerRight, outerTop);
  box(left, bottom, left + width, bottom - height);
  for (const int x : grid.vertical) rules.push_back({left + x, bottom, left + x, bottom - height});
  for (const int y : grid.horizontal) rules.push_back({left, bottom - y, left + width, bottom - y});
  UseColor(p, 4);
  p.io.FillRuledBox(outerLeft, outerBottom, outerRight, outerTop, rules);
}

}  // namespace ovcurve
