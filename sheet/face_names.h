#pragma once
// The standard PDF fonts' names of the sheets' faces, as the PDF and the SVG name them.
#include <cstddef>

#include "sheet/sheet_canvas.h"

namespace ovcurve {

constexpr std::size_t kFaceCount = 4;

// "Courier", "Courier-Bold", "Helvetica", "Helvetica-Bold".
constexpr const char* FaceName(Face face) {
  switch (face) {
    case Face::CourierBold: return "Courier-Bold";
    case Face::Helvetica: return "Helvetica";
    case Face::HelveticaBold: return "Helvetica-Bold";
    case Face::Courier: break;
  }
  return "Courier";
}

constexpr bool IsFixedWidth(Face face) {
  return face == Face::Courier || face == Face::CourierBold;
}
constexpr bool IsBold(Face face) {
  return face == Face::CourierBold || face == Face::HelveticaBold;
}

}  // namespace ovcurve
