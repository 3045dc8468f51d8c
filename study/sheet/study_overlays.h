#pragma once
// What the study sheet draws on its graph, in amperes and seconds: the relay's curve from the
// curve model the screen draws (analysis/curve_features.h, its currents times the FLA) and
// every overlay of the study, each in its own line style, named for the legend.
#include <string>
#include <vector>

#include "model/protection_settings.h"
#include "sheet/sheet_canvas.h"
#include "study/study.h"

namespace ovcurve {

struct AmpsTime {
  double amps = 0, seconds = 0;
};

// The shape drawn at each point of an overlay that has points.
enum class Marker { None, Cross, Plus, Square, Diamond, Triangle, InvertedTriangle, Tick };

// A marker's half width in points, where the overlay does not give its own.
constexpr double kMarkerHalfWidth = 3.5;

struct MarkerAt {
  AmpsTime at;
  Marker shape = Marker::None;
  double halfWidth = kMarkerHalfWidth;
};

struct OverlayStyle {
  Color color;
  std::vector<double> dash;  // none: solid
  double width = 1;          // points
  bool filled = false;       // markers filled, or drawn in outline
};

// One entry of the legend and what it draws: lines through points in order, and markers.
struct Overlay {
  std::string label;
  OverlayStyle style;
  std::vector<std::vector<AmpsTime>> lines;
  // The relay's markers keep the screen's shapes and sizes (a stall cross, a delay tick).
  std::vector<MarkerAt> markers;
  // The shape the legend shows beside the label; none for a line.
  Marker legendMarker = Marker::None;
};

// The range the graph spans, in whole decades.
struct GraphRange {
  int lowAmpsDecade = 0, highAmpsDecade = 0;  // 10^low A to 10^high A
  int lowTimeDecade = 0, highTimeDecade = 0;  // 10^low s to 10^high s
};

// Decades that cover the study's currents (from the FLA to the fault current, every device,
// the inrush and the relay's pickups) and times (0.01 s to 1000 s, as the printouts, and every
// point of the study beyond them), within the most a sheet can show.
GraphRange StudyGraphRange(const Study& study, const ProtectionSettings& settings);

// The relay first, then the motor's starting curve, inrush, stall points and thermal limit,
// then each device in the study's order; `range` bounds the lines that have no end of their
// own (the relay's verticals, a cable's damage curve).
std::vector<Overlay> StudyOverlays(const Study& study, const ProtectionSettings& settings,
                                   const GraphRange& range);

// The seconds of one cycle at the settings' line frequency (1/60 s, or 1/50 s for "50").
double OneCycle(const ProtectionSettings& settings);

}  // namespace ovcurve
