#include "curve/graph_frame.h"

#include <cmath>
#include <optional>

#include "model/graph_geometry.h"
#include "session/color_scheme.h"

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

}  // namespace

void DrawGraphFrame(Program& p) {
  const DisplayMode& d = p.displayMode;
  const int left = d.graphLeft, bottom = d.graphBottom, width = d.graphWidth,
            height = d.graphHeight;
  p.io.FillBox(left - 1, bottom + 1, left + width + 1, bottom - height - 1, kBackgroundColor);
  UseColor(p, kFrameColor);
  p.io.DrawBox(left - 1, bottom + 1, left + width + 1, bottom - height - 1);
  p.io.DrawBox(left, bottom, left + width, bottom - height);
  if (!(d.pixelsPerDecade > 0 && d.verticalScale > 0 && std::isfinite(d.verticalScale)))
    return;  // no decades to draw a grid by

  const auto vertical = [&](int x) { p.io.DrawLine(left + x, bottom, left + x, bottom - height); };
  const auto horizontal = [&](int y) { p.io.DrawLine(left, bottom - y, left + width, bottom - y); };
  if (!d.useColor) {
    // The two-colour screen is too coarse for more than the decade lines.
    for (float current : {0.1f, 1.0f, 10.0f, 100.0f}) vertical(CurrentToX(d, current));
    for (float time : {0.01f, 0.1f, 1.0f, 10.0f, 100.0f}) horizontal(TimeToY(d, time));
    return;
  }
  LogarithmicLines(d, 0.1f, TryCurrentToX, width, vertical);
  LogarithmicLines(d, 0.01f, TryTimeToY, height, horizontal);
}

}  // namespace ovcurve
