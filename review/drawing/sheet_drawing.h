#pragma once
// Drawing the review sheet: one description of the sheet, drawn on the PDF's canvas (libhpdf)
// or the PNG's (cairo). This code lives in the module libovcurve_review.so, so that only a
// run that asks for a sheet loads cairo and the libraries it pulls in (fontconfig, freetype,
// pixman, the X libraries).
#include <string>

#include "errors/error_or.h"
#include "review/review_sheet.h"

namespace ovcurve {

// Draws the sheet: the bytes of its file, or why it cannot be drawn (naming the output
// `path`, as the user named it, that the bytes are for). The sheet is a page, so its file is
// held whole in memory (a PDF of some kilobytes, a PNG of a few hundred).
ErrorOr<std::string> DrawReviewSheet(const ReviewSheet& sheet, SheetFormat format,
                                     const std::string& path);

}  // namespace ovcurve
