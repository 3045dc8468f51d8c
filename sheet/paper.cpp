#include "sheet/paper.h"

namespace ovcurve {
namespace {

constexpr double kPointsPerInch = 72, kMillimetresPerInch = 25.4;

}  // namespace

SheetExtent PaperExtent(Paper paper) {
  return paper == Paper::A4 ? SheetExtent{210 / kMillimetresPerInch * kPointsPerInch,
                                          297 / kMillimetresPerInch * kPointsPerInch}
                            : SheetExtent{8.5 * kPointsPerInch, 11 * kPointsPerInch};
}

}  // namespace ovcurve
