#pragma once
// A sheet as a PNG, drawn through cairo. Its text is in the machine's "monospace" and
// "sans-serif" faces: pixels need glyphs drawn, and the faces fontconfig finds serve as well
// as any.
#include <string>

#include "errors/error_or.h"
#include "sheet/sheet_canvas.h"

namespace ovcurve {

// Draws the sheet on a white image of `dpi` pixels per inch and writes it to `path`, or tells
// why either fails.
ErrorOr<void> WritePngSheet(const std::string& path, SheetExtent size, double dpi,
                            const SheetDrawing& draw);

}  // namespace ovcurve
