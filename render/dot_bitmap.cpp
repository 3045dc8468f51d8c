#include "render/dot_bitmap.h"

#include <algorithm>
#include <cstring>

namespace ovcurve {
namespace {

// The bits [from, to) of one word.
std::uint64_t Bits(int from, int to) {
  const std::uint64_t upper = to >= 64 ? ~0ull : (1ull << to) - 1;
  return upper & ~((1ull << from) - 1);
}

void FillRow(std::vector<std::uint64_t>& row, int x0, int x1) {
  const int first = x0 >> 6, last = (x1 - 1) >> 6;
  if (first == last) {
    row[static_cast<std::size_t>(first)] |= Bits(x0 & 63, ((x1 - 1) & 63) + 1);
    return;
  }
  row[static_cast<std::size_t>(first)] |= Bits(x0 & 63, 64);
  // The whole words between as one memset: a checked loop over them was the costliest step
  // of a sheet of wide rules.
  if (last > first + 1)
    std::memset(&row[static_cast<std::size_t>(first) + 1], 0xFF,
                static_cast<std::size_t>(last - first - 1) * sizeof(std::uint64_t));
  row[static_cast<std::size_t>(last)] |= Bits(0, ((x1 - 1) & 63) + 1);
}

}  // namespace

void DotBitmap::Fill(int x0, int y0, int x1, int y1) {
  if (x1 <= x0 || y1 <= y0) return;
  const std::size_t words = (static_cast<std::size_t>(width_) + 63) / 64;
  for (int y = y0; y < y1; ++y) {
    auto& row = rows_[static_cast<std::size_t>(y)];
    if (row.empty()) row.assign(words, 0);
    FillRow(row, x0, x1);
  }
}

void DotBitmap::CutAt(int right, int bottom) {
  right = std::clamp(right, 0, width_);
  bottom = std::clamp(bottom, 0, height_);
  for (int y = 0; y < height_; ++y) {
    auto& row = rows_[static_cast<std::size_t>(y)];
    if (row.empty()) continue;
    if (y >= bottom || right == 0) {
      row = {};
      continue;
    }
    const std::size_t keep = (static_cast<std::size_t>(right) + 63) / 64;
    for (std::size_t w = keep; w < row.size(); ++w) row[w] = 0;
    if (right & 63) row[keep - 1] &= Bits(0, right & 63);
    if (std::all_of(row.begin(), row.end(), [](std::uint64_t w) { return w == 0; })) row = {};
  }
}

bool DotBitmap::Empty() const {
  return std::all_of(rows_.begin(), rows_.end(), [](const auto& row) { return row.empty(); });
}

}  // namespace ovcurve
