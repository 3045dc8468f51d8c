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

// Draws the sheet on one page: the bytes of the document, titled `title`, or why it cannot be
// made (naming the output `path` the bytes are for). A sheet's document is some kilobytes (a
// test report at its most shots, some hundreds), so it is held whole and written with no
// temporary file outside its output's folder, which a killed run would leave behind.
ErrorOr<std::string> PdfSheetBytes(const std::string& path, const std::string& title,
                                   SheetExtent size, const SheetDrawing& draw);

// The same for a document of several pages, all of one size, drawn in order.
ErrorOr<std::string> PdfPagesBytes(const std::string& path, const std::string& title,
                                   SheetExtent size, std::span<const SheetDrawing> pages);

}  // namespace ovcurve
