#include "state/display_mode.h"

namespace ovcurve {

DisplayMode DisplayModeFor(ScreenMode mode) {
  DisplayMode d;
  d.screenMode = mode;
  switch (mode) {
    case ScreenMode::Vga:
      d.screenHeight = 480, d.textRows = 30, d.useColor = true, d.panelInset = 8;
      d.verticalScale = 1.0f, d.graphBottom = 462, d.graphHeight = 461;
      break;
    case ScreenMode::Ega:
      d.screenHeight = 350, d.textRows = 25, d.useColor = true, d.panelInset = 7;
      d.verticalScale = 0.7291664f, d.graphBottom = 334, d.graphHeight = 333;
      break;
    case ScreenMode::Cga:
      d.screenHeight = 200, d.textRows = 25, d.useColor = false, d.panelInset = 4;
      d.verticalScale = 0.4166666f, d.graphBottom = 190, d.graphHeight = 189;
      break;
    case ScreenMode::Text:
      return d;
  }
  d.graphLeft = 325;
  d.graphWidth = 288;
  d.pixelsPerDecade = 96;
  return d;
}

}  // namespace ovcurve
