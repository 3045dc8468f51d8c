#pragma once
// The way to the review sheet's drawing: the module libovcurve_review.so (review/drawing/),
// loaded when a sheet is asked for, so that no other run loads cairo and the libraries it
// pulls in.
#include <string>

#include "errors/error_or.h"
#include "review/review_sheet.h"

namespace ovcurve {

// Draws the sheet into `path` (the caller's temporary file), loading the sheet's module, or
// tells why it cannot (the module missing among the reasons).
ErrorOr<void> WriteReviewSheet(const ReviewSheet& sheet, SheetFormat format,
                               const std::string& path);

}  // namespace ovcurve
