#pragma once
// The papers the sheets are printed on, one list for every sheet (the study sheet, the relay
// test report), so that --paper means the same size wherever it is taken.
#include "sheet/sheet_canvas.h"

namespace ovcurve {

enum class Paper { Letter, A4 };

// US Letter, 8.5 x 11 in; A4, 210 x 297 mm; in points.
SheetExtent PaperExtent(Paper paper);

}  // namespace ovcurve
