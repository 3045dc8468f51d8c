#pragma once
// The papers a sheet is drawn for, and their pages in points (1/72 inch).
#include "sheet/sheet_canvas.h"

namespace ovcurve {

enum class Paper { Letter, A4 };

constexpr double kPointsPerInch = 72;
constexpr double kMillimetresPerInch = 25.4;

// US Letter, 8.5 x 11 in; A4, 210 x 297 mm.
constexpr SheetExtent PaperExtent(Paper paper) {
  return paper == Paper::A4 ? SheetExtent{210 / kMillimetresPerInch * kPointsPerInch,
                                          297 / kMillimetresPerInch * kPointsPerInch}
                            : SheetExtent{8.5 * kPointsPerInch, 11 * kPointsPerInch};
}

}  // namespace ovcurve
