// The widths of text in the standard PDF fonts for the workbench's module: the page's PDF
// writer (pdf-lib) carries the same fonts' metrics as libhpdf does for the program, so the
// study sheet's SVG places its text as the command line's does.
#include <emscripten.h>

#include "sheet/face_metrics.h"
#include "sheet/face_names.h"
#include "sheet/sheet_text.h"

namespace ovcurve {

namespace {

// The function in JavaScript: the C++ formatter would break it.
// clang-format off
EM_JS(double, ovwb_text_width, (const char* face, double size, const char* bytes, int length), {
  return Module.textWidth(UTF8ToString(face), size, HEAPU8.slice(bytes, bytes + length));
});
// clang-format on

}  // namespace

// The metrics are the page's; nothing is kept here.
struct FaceMetrics::Fonts {};

FaceMetrics::FaceMetrics() = default;
FaceMetrics::~FaceMetrics() = default;

double FaceMetrics::Width(Face face, double size, const std::string& text) {
  const std::string bytes = WinAnsiText(text);
  const double width =
      ovwb_text_width(FaceName(face), size, bytes.data(), static_cast<int>(bytes.size()));
  // The fixed-width advance when the page has no metrics for it, as the program gives.
  return width >= 0 ? width : kFixedAdvance * size * static_cast<double>(bytes.size());
}

}  // namespace ovcurve
