#pragma once
// Drawing the review sheet: one description of the sheet, drawn on the PDF's canvas (libhpdf)
// or the PNG's (cairo). This code lives in the module libovcurve_review.so, so that only a
// run that asks for a sheet loads cairo and the libraries it pulls in (fontconfig, freetype,
// pixman, the X libraries).
#include <string>

#include "errors/error_or.h"
#include "review/review_sheet.h"

namespace ovcurve {

// Draws the sheet into `path`, or tells why it cannot.
ErrorOr<void> DrawReviewSheet(const ReviewSheet& sheet, SheetFormat format,
                              const std::string& path);

}  // namespace ovcurve
