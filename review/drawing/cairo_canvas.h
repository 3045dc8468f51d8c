#pragma once
// The sheet as a PNG, drawn through cairo. Its text is in the machine's "monospace" face:
// pixels need glyphs drawn, and the face fontconfig finds serves as well as any.
#include <string>

#include "review/drawing/sheet_canvas.h"

namespace ovcurve {

// Draws the sheet on a white image of `dpi` pixels per inch and writes it to `path`; false,
// with the reason in `problem`, when either fails.
bool WritePngSheet(const std::string& path, SheetSize size, double dpi, const SheetDrawing& draw,
                   std::string& problem);

}  // namespace ovcurve
