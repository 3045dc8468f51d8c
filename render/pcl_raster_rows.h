#pragma once
// The rows of a PCL raster graphic, as each compression method codes them.
#include <cstddef>
#include <string>
#include <string_view>

namespace ovcurve {

// The widest row kept, in bytes: far wider than any sheet at 600 dpi.
constexpr std::size_t kMaxRasterRow = 8192;

// The row that `data` codes in compression method `method` (pcl::kCompressionMethod), at
// most kMaxRasterRow bytes. `seed` is the row before, which a delta row changes; it becomes
// this row. A method there is none of gives an empty row.
std::string DecodeRasterRow(int method, std::string_view data, std::string& seed);

}  // namespace ovcurve
