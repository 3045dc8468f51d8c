#pragma once
// The sheet as a PNG, drawn through cairo. Its text is in the machine's "monospace" face:
// pixels need glyphs drawn, and the face fontconfig finds serves as well as any.
#include <string>

#include "errors/error_or.h"
#include "review/drawing/sheet_canvas.h"

namespace ovcurve {

// Draws the sheet on a white image of `dpi` pixels per inch: the PNG file's bytes, or why
// either fails (naming the output `path` the bytes are for).
ErrorOr<std::string> PngSheetBytes(const std::string& path, SheetExtent size, double dpi,
                                   const SheetDrawing& draw);

}  // namespace ovcurve
