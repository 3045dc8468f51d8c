#include "app/review_sheet_loader.h"

#include "platform/module/module_loader.h"

namespace ovcurve {

ErrorOr<std::string> DrawReviewSheet(const ReviewSheet& sheet, SheetFormat format,
                                     const std::string& path) {
  using Draw =
      bool (*)(const ReviewSheet*, SheetFormat, const std::string*, std::string*, std::string*);
  auto entry = OpenModuleEntry("libovcurve_review.so", "ovcurve_draw_review_sheet", "review sheet");
  if (!entry) return Failure("cannot draw the review sheet: " + entry.Reason());
  std::string bytes, problem;
  if (!reinterpret_cast<Draw>(*entry)(&sheet, format, &path, &bytes, &problem))
    return Failure(std::move(problem));
  return bytes;
}

}  // namespace ovcurve
