// The entry point of libovcurve_review.so, the module that holds the sheet's drawing.
#include "review/drawing/sheet_drawing.h"

extern "C" __attribute__((visibility("default"))) bool ovcurve_draw_review_sheet(
    const ovcurve::ReviewSheet* sheet, ovcurve::SheetFormat format, const std::string* path,
    std::string* problem) {
  return ovcurve::DrawReviewSheet(*sheet, format, *path, *problem);
}
