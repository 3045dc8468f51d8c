#pragma once
// Any sheet (the review sheet, the study sheet) as a file: the PDF and the SVG drawn here,
// the PNG by the module libovcurve_sheet.so (sheet/png/), loaded only when a PNG is asked
// for, so that no other run loads cairo and the libraries it pulls in.
#include <span>
#include <string>

#include "errors/error_or.h"
#include "sheet/sheet_canvas.h"
#include "sheet/sheet_format.h"

namespace ovcurve {

// Writes `page` as `format` to `out` whole or not at all ("-": to the standard output), or
// tells why it cannot; `what` names the sheet in the reasons ("the review sheet").
ErrorOr<void> WriteSheetOutput(const SheetPage& page, SheetFormat format, const std::string& out,
                               const std::string& what);

// Writes a PDF of several pages of one size to `out` whole or not at all ("-": to the
// standard output), or tells why it cannot.
ErrorOr<void> WritePdfPagesOutput(const std::string& title, SheetExtent size,
                                  std::span<const SheetDrawing> pages, const std::string& out);

}  // namespace ovcurve
