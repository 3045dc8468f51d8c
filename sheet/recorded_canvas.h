#pragma once
// A sheet's drawing recorded as the operators of its PDF pages, as JSON, for a PDF writer
// outside the program (the browser page's pdf-lib, which has no libhpdf), so that the page's
// PDF is drawn from the one description of the sheet that the program's PDF is drawn from,
// with the same standard fonts, metrics, coordinates and text bytes.
#include <span>
#include <string>

#include "sheet/sheet_canvas.h"

namespace ovcurve {

// {"title", "width", "height", "pages": [[OPERATOR, ...], ...]}, each operator an array whose
// first item names it, in PDF coordinates (points, y up from the bottom), as the PDF canvas
// gives them to libhpdf:
//   ["rgb", r, g, b]            the stroking and filling colour
//   ["width", w]                the line width
//   ["dash", [on, off, ...]]    the dash, [] for solid lines
//   ["m", x, y] ["l", x, y]     move, line
//   ["re", x, y, w, h]          a rectangle from its lower left corner
//   ["S"] ["f"]                 stroke, fill (nonzero), the path ended
//   ["q"] ["Q"]                 save and restore the graphics state
//   ["clip", x, y, w, h]        clip to the rectangle, the path ended
//   ["text", FACE, size, x, y, HEX]   the text's WinAnsi bytes in hexadecimal, set in the
//                               standard font FACE ("Helvetica", ...) from x on baseline y
std::string RecordedPages(const std::string& title, SheetExtent size,
                          std::span<const SheetDrawing> pages);

}  // namespace ovcurve
