// The entry point of libovcurve_review.so, the module that holds the sheet's drawing: a plain
// function and a string for the reason, which the program and the module, each with its own
// copy of the C++ runtime, share.
#include "review/drawing/sheet_drawing.h"

extern "C" __attribute__((visibility("default"))) bool ovcurve_draw_review_sheet(
    const ovcurve::ReviewSheet* sheet, ovcurve::SheetFormat format, const std::string* path,
    std::string* bytes, std::string* problem) {
  auto drawn = ovcurve::DrawReviewSheet(*sheet, format, *path);
  if (!drawn) {
    *problem = drawn.Reason();
    return false;
  }
  *bytes = *std::move(drawn);
  return true;
}
