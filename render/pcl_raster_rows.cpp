#include "render/pcl_raster_rows.h"

#include <algorithm>

#include "printer_commands/pcl_commands.h"

namespace ovcurve {

std::string DecodeRasterRow(int method, std::string_view data, std::string& seed) {
  std::string row;
  switch (method) {
    case pcl::kUnencoded: row.assign(data.substr(0, kMaxRasterRow)); break;
    case pcl::kRunLength:
      for (std::size_t i = 0; i + 1 < data.size() && row.size() < kMaxRasterRow; i += 2)
        row.append(static_cast<unsigned char>(data[i]) + 1u, data[i + 1]);
      break;
    case pcl::kTiffPackBits:
      for (std::size_t i = 0; i < data.size() && row.size() < kMaxRasterRow;) {
        const int header = static_cast<signed char>(data[i++]);
        if (header >= 0) {
          const std::size_t take = std::min<std::size_t>(header + 1, data.size() - i);
          row.append(data.substr(i, take));
          i += take;
        } else if (header != -128 && i < data.size()) {
          row.append(static_cast<std::size_t>(1 - header), data[i++]);
        }
      }
      break;
    case pcl::kDeltaRow: {
      row = seed;
      std::size_t at = 0;
      for (std::size_t i = 0; i < data.size();) {
        const unsigned char command = static_cast<unsigned char>(data[i++]);
        std::size_t count = (command >> 5) + 1;
        std::size_t offset = command & 31;
        if (offset == 31) {
          while (i < data.size()) {
            const unsigned char more = static_cast<unsigned char>(data[i++]);
            offset += more;
            if (more != 255 || offset > kMaxRasterRow) break;
          }
        }
        at += offset;
        for (; count > 0 && i < data.size(); --count, ++at, ++i) {
          if (at >= kMaxRasterRow) continue;
          if (row.size() <= at) row.resize(at + 1, '\0');
          row[at] = data[i];
        }
      }
      break;
    }
    default: break;
  }
  if (row.size() > kMaxRasterRow) row.resize(kMaxRasterRow);
  seed = row;
  return row;
}

}  // namespace ovcurve
