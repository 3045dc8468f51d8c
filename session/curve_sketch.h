#pragma once
// The protection curve as last drawn, kept beside the settings and display mode it was
// worked out for: its points and every drawing call it made, in order. Drawing the same
// curve again (each full redraw does) repeats the calls without the logarithms behind them.
#include <cstdint>
#include <vector>

#include "model/curve_points.h"
#include "model/display_mode.h"
#include "model/protection_settings.h"

namespace ovcurve {

struct CurveSketch {
  // One drawing call: a colour (as UseColor takes it), a line in the current colour, or a
  // run of the points below.
  struct Step {
    enum class Kind : std::uint8_t { Colour, Line, Points };
    Kind kind;
    int a, b, c, d;  // the colour; the line's ends x1, y1, x2, y2; the points [a, a + b)
  };

  // True when the sketch was made from exactly these settings (bit for bit: a zero and a
  // minus zero, or two NaNs, are not taken as the same) in this display mode.
  bool Holds(const ProtectionSettings& s, const DisplayMode& d) const;
  // Forgets the steps; the key becomes these settings and mode.
  void Start(const ProtectionSettings& s, const DisplayMode& d);

  bool known = false;
  ProtectionSettings settings;
  DisplayMode mode;
  CurvePoints points;  // as the drawing worked them out
  std::vector<Step> steps;
  struct Pixel {
    int x, y;
  };
  std::vector<Pixel> pixels;
};

}  // namespace ovcurve
