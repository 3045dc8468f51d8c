#pragma once
// The dots of one sheet: one bit per page unit, a row kept only once something marks it, so
// that a sheet costs at most its area in bits however often its dots are printed over.
#include <cstdint>
#include <vector>

namespace ovcurve {

class DotBitmap {
 public:
  DotBitmap() = default;
  DotBitmap(int width, int height)
      : width_(width), height_(height), rows_(height > 0 ? height : 0) {}

  int Width() const { return width_; }
  int Height() const { return height_; }
  // Blackens the rectangle [x0, x1) x [y0, y1), which must lie on the bitmap.
  void Fill(int x0, int y0, int x1, int y1);
  // Clears everything from column `right` and row `bottom` on.
  void CutAt(int right, int bottom);
  bool Get(int x, int y) const {
    const auto& row = rows_[static_cast<std::size_t>(y)];
    return !row.empty() && ((row[static_cast<std::size_t>(x) >> 6] >> (x & 63)) & 1u);
  }
  // True when row y has no dot.
  bool RowBlank(int y) const { return rows_[static_cast<std::size_t>(y)].empty(); }
  // The words of row y, (Width() + 63) / 64 of them, bit x of the row being bit x % 64 of
  // word x / 64; null when the row has no dot. For loops over every dot of a sheet, which
  // cost too much one Get at a time.
  const std::uint64_t* RowWords(int y) const {
    const auto& row = rows_[static_cast<std::size_t>(y)];
    return row.empty() ? nullptr : row.data();
  }
  bool Empty() const;

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<std::vector<std::uint64_t>> rows_;  // bit x of a row is bit x % 64 of word x / 64
};

}  // namespace ovcurve
