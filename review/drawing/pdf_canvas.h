#pragma once
// The sheet as a PDF, drawn through libhpdf. Its text is in the standard Courier, which every
// PDF reader has built in: named, not embedded, and looked up nowhere on this machine, so that
// the same sheet is the same file wherever and whenever it is written.
#include <string>

#include "errors/error_or.h"
#include "review/drawing/sheet_canvas.h"

namespace ovcurve {

// Draws the sheet on one page and writes the document, titled `title`, to `path`, or tells
// why it cannot.
ErrorOr<void> WritePdfSheet(const std::string& path, const std::string& title, SheetExtent size,
                            const SheetDrawing& draw);

}  // namespace ovcurve
