// The way to the sheet's drawing: the module libovcurve_review.so (review/drawing/), loaded
// when a sheet is asked for, so that no other run loads cairo and the libraries it pulls in.
#include "platform/module/module_loader.h"
#include "review/review_sheet.h"

namespace ovcurve {

bool WriteReviewSheet(const ReviewSheet& sheet, SheetFormat format, const std::string& path,
                      std::string& problem) {
  using Draw = bool (*)(const ReviewSheet*, SheetFormat, const std::string*, std::string*);
  ModuleFailure failure = ModuleFailure::None;
  std::string why;
  auto draw = reinterpret_cast<Draw>(OpenModuleEntry(
      "libovcurve_review.so", "ovcurve_draw_review_sheet", "review sheet", why, failure));
  if (!draw) {
    problem = "cannot draw the review sheet: " + why;
    return false;
  }
  return draw(&sheet, format, &path, &problem);
}

}  // namespace ovcurve
