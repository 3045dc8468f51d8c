#pragma once
// The review sheet's log-log graph: the printouts' decades (0.1 to 100 x FLA across, 0.01 s
// to 1000 s up) at a true scale in inches per decade, with the full grid and both curves.
#include <optional>

#include "model/protection_settings.h"
#include "sheet/sheet_canvas.h"

namespace ovcurve {

// The graph's frame on the sheet, in points (1/72 inch) from the top-left corner.
struct GraphBox {
  double left = 0, top = 0;
  double perDecade = 0;  // points per decade on both axes
  double Width() const { return 3 * perDecade; }
  double Height() const { return 5 * perDecade; }
  double X(double current) const;
  double Y(double time) const;
};

// The line styles of the two curves.
enum class CurveStyle { AsFound, AsLeft };
void SetCurveStyle(SheetCanvas& canvas, CurveStyle style);

void DrawGraphGrid(SheetCanvas& canvas, const GraphBox& box, std::optional<double> fullLoadAmps);
void DrawGraphCurve(SheetCanvas& canvas, const GraphBox& box, const ProtectionSettings& settings,
                    CurveStyle style);

}  // namespace ovcurve
