#include "sheet/face_metrics.h"

#include <hpdf.h>

#include <cstddef>
#include <limits>

#include "sheet/sheet_text.h"

namespace ovcurve {

namespace {

// The units of a font's widths in libhpdf: thousandths of the type size.
constexpr double kFontUnitsPerEm = 1000;

// Failures leave the font missing, which Width answers for.
void IgnoreError(HPDF_STATUS, HPDF_STATUS, void*) {}

}  // namespace

struct FaceMetrics::Fonts {
  HPDF_Doc doc = HPDF_New(IgnoreError, nullptr);
  std::array<HPDF_Font, kFaceCount> loaded{};
  ~Fonts() {
    if (doc) HPDF_Free(doc);
  }
};

FaceMetrics::FaceMetrics() : fonts_(std::make_unique<Fonts>()) {}
FaceMetrics::~FaceMetrics() = default;

double FaceMetrics::Width(Face face, double size, const std::string& text) {
  const std::string bytes = WinAnsiText(text);
  HPDF_Font& font = fonts_->loaded[static_cast<std::size_t>(face)];
  if (!font && fonts_->doc) font = HPDF_GetFont(fonts_->doc, FaceName(face), "WinAnsiEncoding");
  if (!font || bytes.size() > std::numeric_limits<HPDF_UINT>::max()) {
    // The fixed-width advance: the metrics the PDF would take are out of reach.
    return kFixedAdvance * size * static_cast<double>(bytes.size());
  }
  const HPDF_TextWidth width = HPDF_Font_TextWidth(
      font, reinterpret_cast<const HPDF_BYTE*>(bytes.data()), static_cast<HPDF_UINT>(bytes.size()));
  return width.width * size / kFontUnitsPerEm;
}

}  // namespace ovcurve
