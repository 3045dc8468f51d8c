#pragma once
// The study sheet's log-log graph: its grid in whole decades at one true scale on both axes,
// amperes across (and the secondary amperes along the top when a CT is given), seconds up,
// and the overlays drawn into it in their styles.
#include <optional>

#include "sheet/sheet_canvas.h"
#include "study/sheet/study_overlays.h"

namespace ovcurve {

// The graph's frame on the sheet, in points from the top-left corner.
struct GraphPlace {
  double left = 0, top = 0;
  double perDecade = 0;  // points per decade on both axes
  GraphRange range;
  double Width() const { return (range.highAmpsDecade - range.lowAmpsDecade) * perDecade; }
  double Height() const { return (range.highTimeDecade - range.lowTimeDecade) * perDecade; }
  double X(double amps) const;
  double Y(double seconds) const;
};

// The grid, its labels and, when `secondaryPerPrimary` is given, the secondary scale; a
// thin line at `checksTo` amperes, where the checks end.
void DrawStudyGrid(SheetCanvas& canvas, const GraphPlace& graph,
                   std::optional<double> secondaryPerPrimary, double checksTo);

// The overlay's lines and markers, inside the graph's frame.
void DrawOverlay(SheetCanvas& canvas, const GraphPlace& graph, const Overlay& overlay);

// The overlay's style as a legend shows it: a line `length` long from x on y, or its marker.
void DrawLegendSample(SheetCanvas& canvas, const Overlay& overlay, double x, double y,
                      double length);

}  // namespace ovcurve
