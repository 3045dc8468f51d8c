#include "model/display_mode.h"

namespace ovcurve {

namespace {

// A decade of time on the graph is as high as a decade of current is wide in VGA, and about
// 350/480 and 200/480 of that in EGA and CGA. The scales are the seven-digit constants the
// graph has always been drawn with, not those ratios: 0.7291664 and 0.4166666 lie five and
// two units in the last place below the singles nearest 350/480 and 200/480, so a decade is
// 69.99997 and 39.99999 pixels high, and every grid line and curve pixel is placed by these
// exact digits.
constexpr float kVgaVerticalScale = 1.0f;
constexpr float kEgaVerticalScale = 0.7291664f;
constexpr float kCgaVerticalScale = 0.4166666f;

float VerticalScaleOf(ScreenMode mode) {
  switch (mode) {
    case ScreenMode::Vga: return kVgaVerticalScale;
    case ScreenMode::Ega: return kEgaVerticalScale;
    case ScreenMode::Cga: return kCgaVerticalScale;
    case ScreenMode::Text: break;
  }
  return 0;
}

}  // namespace

DisplayMode DisplayModeFor(ScreenMode mode) {
  DisplayMode d;
  if (mode == ScreenMode::Text) return d;
  const ModeGeometry screen = GeometryOf(mode);
  d.screenHeight = static_cast<std::int16_t>(screen.height);
  d.textRows = static_cast<std::int16_t>(screen.textRows);
  d.useColor = !screen.twoColor;
  // The panel's frame keeps half a character cell from the top and bottom edges.
  d.panelInset = static_cast<std::int16_t>(screen.cellHeight / 2);
  d.verticalScale = VerticalScaleOf(mode);
  // The graph's outer frame fills the pixel rows from the top of the screen to the last text
  // row, which holds the current labels under it; the plotting area lies one pixel inside.
  d.graphBottom = static_cast<std::int16_t>((screen.textRows - 1) * screen.cellHeight - 2);
  d.graphHeight = static_cast<std::int16_t>(d.graphBottom - 1);
  // Right of the time labels (they end in column 40, pixel 319), three decades of current.
  d.graphLeft = 325;
  d.pixelsPerDecade = 96;
  d.graphWidth = static_cast<std::int16_t>(3 * d.pixelsPerDecade);
  return d;
}

}  // namespace ovcurve
