#pragma once
// The dots of one sheet: one bit per page unit, a row kept only once something marks it, so
// that a sheet costs at most its area in bits however often its dots are printed over.
// Neighbouring rows marked alike share one copy of their words until a mark tells them
// apart: a printer's dot is several page units tall, so a raster row or a row of pins
// marks a few rows alike, and a rule marks many. The copies are kept in blocks of many,
// not one allocation each, as a printout marks thousands of rows.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace ovcurve {

class DotBitmap {
 public:
  DotBitmap() = default;
  DotBitmap(int width, int height);
  DotBitmap(const DotBitmap& other);
  DotBitmap& operator=(const DotBitmap& other);
  DotBitmap(DotBitmap&&) noexcept = default;
  DotBitmap& operator=(DotBitmap&&) noexcept = default;
  ~DotBitmap() = default;

  int Width() const { return width_; }
  int Height() const { return height_; }
  // Blackens the rectangle [x0, x1) x [y0, y1), which must lie on the bitmap.
  void Fill(int x0, int y0, int x1, int y1);
  // Blackens the columns [x0, x1) of a row's words (laid out as RowWords gives them).
  // Inline, as it is asked for every run of every raster row.
  static void FillWords(std::uint64_t* words, int x0, int x1) {
    const int first = x0 >> 6, last = (x1 - 1) >> 6;
    const std::uint64_t head = ~0ull << (x0 & 63);               // bits x0 % 64 on
    const std::uint64_t tail = ~0ull >> (63 - ((x1 - 1) & 63));  // up to (x1 - 1) % 64
    if (first == last) {
      words[first] |= head & tail;
      return;
    }
    words[first] |= head;
    // The whole words between as one memset: a checked loop over them was the costliest
    // step of a sheet of wide rules.
    if (last > first + 1)
      std::memset(words + first + 1, 0xFF,
                  static_cast<std::size_t>(last - first - 1) * sizeof(std::uint64_t));
    words[last] |= tail;
  }
  // Ors the words [first, end) of `words`, a whole row laid out as RowWords gives them and
  // clear outside those, into each of the rows [y0, y1), which must lie on the bitmap;
  // `words` must not be the bitmap's own.
  void Merge(int y0, int y1, const std::uint64_t* words, std::size_t first, std::size_t end);
  std::size_t WordsPerRow() const { return words_; }
  // Clears everything from column `right` and row `bottom` on.
  void CutAt(int right, int bottom);
  bool Get(int x, int y) const {
    const std::uint64_t* row = rows_[static_cast<std::size_t>(y)];
    return row && ((row[static_cast<std::size_t>(x) >> 6] >> (x & 63)) & 1u);
  }
  // True when row y has no dot.
  bool RowBlank(int y) const { return rows_[static_cast<std::size_t>(y)] == nullptr; }
  // The words of row y, (Width() + 63) / 64 of them, bit x of the row being bit x % 64 of
  // word x / 64; null when the row has no dot. For loops over every dot of a sheet, which
  // cost too much one Get at a time. Rows marked alike may give the same words.
  const std::uint64_t* RowWords(int y) const { return rows_[static_cast<std::size_t>(y)]; }
  bool Empty() const { return rows_.empty() || marked_ == 0; }

 private:
  struct Free {
    void operator()(std::uint64_t* p) const { std::free(p); }
  };
  // The rows sharing a copy of words, kept in the word after them.
  std::uint64_t& Sharers(std::uint64_t* words) const { return words[words_]; }
  // A zeroed copy for `sharers` rows: one given back, or the next one of a block.
  std::uint64_t* NewCopy(std::uint64_t sharers);
  // Points the `count` rows from y, which share one copy or none, at a copy of their own
  // that may be written, and returns it.
  std::uint64_t* OwnRows(std::size_t y, std::size_t count);
  // Row y no longer has a dot; its copy goes back when no row shares it.
  void DropRow(std::size_t y);

  int width_ = 0;
  int height_ = 0;
  std::size_t words_ = 0;  // per row
  std::size_t copiesPerBlock_ = 1;
  std::vector<std::uint64_t*> rows_;  // null for a row with no dot
  std::vector<std::unique_ptr<std::uint64_t[], Free>> blocks_;
  std::size_t nextInBlock_ = 0;        // copies of the last block handed out
  std::vector<std::uint64_t*> spare_;  // zeroed copies given back
  std::size_t marked_ = 0;             // rows with a dot
};

}  // namespace ovcurve
