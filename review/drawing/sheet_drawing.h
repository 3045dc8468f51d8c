#pragma once
// The review sheet's drawing: one description of the sheet, drawn on whichever canvas its
// format takes (sheet/).
#include "review/review_sheet.h"
#include "sheet/sheet_canvas.h"

namespace ovcurve {

// The sheet of `sheet` (kept with the drawing), US Letter.
SheetPage ReviewSheetPage(const ReviewSheet& sheet);

}  // namespace ovcurve
