#pragma once
// The widths of text in the standard PDF fonts, from the metrics libhpdf carries, for a
// canvas that names the fonts without setting them itself (the SVG's reader does), so that
// it places aligned text where the PDF does.
#include <array>
#include <memory>
#include <string>

#include "sheet/face_names.h"
#include "sheet/sheet_canvas.h"

namespace ovcurve {

class FaceMetrics {
 public:
  FaceMetrics();
  ~FaceMetrics();
  FaceMetrics(const FaceMetrics&) = delete;
  FaceMetrics& operator=(const FaceMetrics&) = delete;

  // How wide `text` (UTF-8) is in `face` at `size` points, as the PDF sets it.
  double Width(Face face, double size, const std::string& text);

 private:
  struct Fonts;
  std::unique_ptr<Fonts> fonts_;
};

}  // namespace ovcurve
