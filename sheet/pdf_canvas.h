#pragma once
// The sheet as a PDF, drawn through libhpdf. Its text is in the standard PDF fonts, which
// every PDF reader has built in: named, not embedded, and looked up nowhere on this machine,
// so that the same sheet is the same file wherever and whenever it is written, and its text
// can be selected and searched.
#include <span>
#include <string>

#include "errors/error_or.h"
#include "sheet/sheet_canvas.h"

namespace ovcurve {

// Draws the sheet on one page and writes the document, titled `title`, to `path`, or tells
// why it cannot.
ErrorOr<void> WritePdfSheet(const std::string& path, const std::string& title, SheetExtent size,
                            const SheetDrawing& draw);

// The same for a document of several pages, all of one size, drawn in order.
ErrorOr<void> WritePdfPages(const std::string& path, const std::string& title, SheetExtent size,
                            std::span<const SheetDrawing> pages);

}  // namespace ovcurve
