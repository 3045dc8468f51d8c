#pragma once
// The geometry the main screen and the graph are laid out by, for the chosen screen mode.
#include <cstdint>

#include "model/screen_mode.h"

namespace ovcurve {

struct DisplayMode {
  // The screen itself, as the mode's ModeGeometry gives it.
  std::int16_t screenHeight = 0;
  std::int16_t textRows = 25;
  bool useColor = true;  // true until the two-colour mode is chosen
  // The layout on it.
  std::int16_t panelInset = 0;
  float verticalScale = 0;
  std::int16_t graphBottom = 0;
  std::int16_t graphHeight = 0;
  std::int16_t graphLeft = 0;
  std::int16_t graphWidth = 0;
  std::int16_t pixelsPerDecade = 0;

  bool operator==(const DisplayMode&) const = default;
};

// The whole geometry for VGA, EGA or CGA; the graph's left edge, width and pixels per
// decade are the same in every mode. The text mode has none.
DisplayMode DisplayModeFor(ScreenMode mode);

}  // namespace ovcurve
