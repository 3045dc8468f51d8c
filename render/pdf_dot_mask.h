#pragma once
// A sheet's dots as the data of the PDF's image mask: a 1-bit pixel per cell of the sheet's
// dot grid over the whole sheet, 1 bits showing the sheet and 0 bits the ink, run-length
// encoded and then deflated.
#include <string>

#include "render/dot_grid.h"
#include "render/page_model.h"

namespace ovcurve {

// The filters that read the data back, for the image's /Filter entry: the last one applied
// comes first.
inline constexpr const char* kDotMaskFilters = "[ /FlateDecode /RunLengthDecode ]";

// Appends the mask's encoded data to `out`; false when zlib fails (out of memory).
bool EncodeDotMask(const Page& page, const DotGridSize& size, std::string& out);

}  // namespace ovcurve
