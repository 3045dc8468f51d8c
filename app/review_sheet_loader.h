#pragma once
// The way to the review sheet's drawing: the module libovcurve_review.so (review/drawing/),
// loaded when a sheet is asked for, so that no other run loads cairo and the libraries it
// pulls in.
#include <string>

#include "errors/error_or.h"
#include "review/review_sheet.h"

namespace ovcurve {

// The sheet's file as bytes, drawn by the sheet's module (loaded here), so that it goes to
// its output, a file or the standard output, through no temporary file; or why it cannot be
// drawn (the module missing among the reasons), naming the output `path`.
ErrorOr<std::string> DrawReviewSheet(const ReviewSheet& sheet, SheetFormat format,
                                     const std::string& path);

}  // namespace ovcurve
