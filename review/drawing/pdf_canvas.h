#pragma once
// The sheet as a PDF, drawn through libhpdf. Its text is in the standard Courier, which every
// PDF reader has built in: named, not embedded, and looked up nowhere on this machine, so that
// the same sheet is the same file wherever and whenever it is written.
#include <string>

#include "errors/error_or.h"
#include "review/drawing/sheet_canvas.h"

namespace ovcurve {

// Draws the sheet on one page: the bytes of the document, titled `title`, or why it cannot
// be made (naming the output `path` the bytes are for).
ErrorOr<std::string> PdfSheetBytes(const std::string& path, const std::string& title,
                                   SheetExtent size, const SheetDrawing& draw);

}  // namespace ovcurve
