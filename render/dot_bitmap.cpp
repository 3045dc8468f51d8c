#include "render/dot_bitmap.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace ovcurve {
namespace {

// Bytes of one block of copies: enough that a sheet takes a few dozen blocks, few enough
// that a sheet with a handful of marked rows stays small.
constexpr std::size_t kBlockBytes = 64 * 1024;

// The bits [from, to) of one word.
std::uint64_t Bits(int from, int to) {
  const std::uint64_t upper = to >= 64 ? ~0ull : (1ull << to) - 1;
  return upper & ~((1ull << from) - 1);
}

}  // namespace

DotBitmap::DotBitmap(int width, int height)
    : width_(width),
      height_(height),
      words_((static_cast<std::size_t>(std::max(width, 0)) + 63) / 64),
      copiesPerBlock_(std::max<std::size_t>(1, kBlockBytes / ((words_ + 1) * 8))),
      rows_(static_cast<std::size_t>(std::max(height, 0)), nullptr) {}

DotBitmap::DotBitmap(const DotBitmap& other)
    : width_(other.width_),
      height_(other.height_),
      words_(other.words_),
      copiesPerBlock_(other.copiesPerBlock_),
      rows_(other.rows_.size(), nullptr),
      marked_(other.marked_) {
  // Rows next to each other that share a copy share one here too.
  for (std::size_t y = 0; y < rows_.size(); ++y) {
    if (!other.rows_[y]) continue;
    if (y > 0 && other.rows_[y] == other.rows_[y - 1]) {
      rows_[y] = rows_[y - 1];
      ++Sharers(rows_[y]);
      continue;
    }
    rows_[y] = NewCopy(1);
    std::memcpy(rows_[y], other.rows_[y], words_ * sizeof(std::uint64_t));
  }
}

DotBitmap& DotBitmap::operator=(const DotBitmap& other) {
  if (this != &other) *this = DotBitmap(other);
  return *this;
}

std::uint64_t* DotBitmap::NewCopy(std::uint64_t sharers) {
  std::uint64_t* copy = nullptr;
  if (!spare_.empty()) {
    copy = spare_.back();
    spare_.pop_back();
  } else {
    if (blocks_.empty() || nextInBlock_ == copiesPerBlock_) {
      // calloc: memory fresh from the system comes zeroed without being written.
      auto* block = static_cast<std::uint64_t*>(
          std::calloc(copiesPerBlock_ * (words_ + 1), sizeof(std::uint64_t)));
      if (!block) throw std::bad_alloc();
      blocks_.emplace_back(block);
      nextInBlock_ = 0;
    }
    copy = blocks_.back().get() + (words_ + 1) * nextInBlock_++;
  }
  Sharers(copy) = sharers;
  return copy;
}

std::uint64_t* DotBitmap::OwnRows(std::size_t y, std::size_t count) {
  std::uint64_t* shared = rows_[y];
  if (shared && Sharers(shared) == count) return shared;  // no row beyond these shares it
  std::uint64_t* own = NewCopy(count);
  if (shared) {
    std::memcpy(own, shared, words_ * sizeof(std::uint64_t));
    Sharers(shared) -= count;
  } else {
    marked_ += count;
  }
  for (std::size_t k = 0; k < count; ++k) rows_[y + k] = own;
  return own;
}

void DotBitmap::DropRow(std::size_t y) {
  std::uint64_t* copy = rows_[y];
  rows_[y] = nullptr;
  --marked_;
  if (--Sharers(copy) > 0) return;
  std::memset(copy, 0, words_ * sizeof(std::uint64_t));
  spare_.push_back(copy);
}

void DotBitmap::Fill(int x0, int y0, int x1, int y1) {
  if (x1 <= x0 || y1 <= y0) return;
  // Each stretch of rows that share one copy (or have none) is marked once.
  for (auto y = static_cast<std::size_t>(y0); y < static_cast<std::size_t>(y1);) {
    std::size_t count = 1;
    while (y + count < static_cast<std::size_t>(y1) && rows_[y + count] == rows_[y]) ++count;
    FillWords(OwnRows(y, count), x0, x1);
    y += count;
  }
}

void DotBitmap::Merge(int y0, int y1, const std::uint64_t* words, std::size_t first,
                      std::size_t end) {
  if (y1 <= y0 || end <= first) return;
  const auto top = static_cast<std::size_t>(y0), bottom = static_cast<std::size_t>(y1);
  // Unmarked rows given the very dots of the row above share its copy: most raster rows of
  // a graph repeat the one before (its upright lines), and a copy each would cost the
  // memory, and the time, of the whole sheet.
  const auto unmarked = [](const std::uint64_t* row) { return row == nullptr; };
  if (top > 0 && rows_[top - 1] &&
      std::all_of(rows_.begin() + static_cast<std::ptrdiff_t>(top),
                  rows_.begin() + static_cast<std::ptrdiff_t>(bottom), unmarked) &&
      std::memcmp(rows_[top - 1], words, words_ * sizeof(std::uint64_t)) == 0) {
    std::uint64_t* above = rows_[top - 1];
    for (std::size_t y = top; y < bottom; ++y) rows_[y] = above;
    Sharers(above) += bottom - top;
    marked_ += bottom - top;
    return;
  }
  for (auto y = static_cast<std::size_t>(y0); y < static_cast<std::size_t>(y1);) {
    std::size_t count = 1;
    while (y + count < static_cast<std::size_t>(y1) && rows_[y + count] == rows_[y]) ++count;
    std::uint64_t* own = OwnRows(y, count);
    for (std::size_t w = first; w < end; ++w) own[w] |= words[w];
    y += count;
  }
}

void DotBitmap::CutAt(int right, int bottom) {
  right = std::clamp(right, 0, width_);
  bottom = std::clamp(bottom, 0, height_);
  const std::size_t kept = right == 0 ? 0 : static_cast<std::size_t>(bottom);
  for (std::size_t y = kept; y < rows_.size(); ++y)
    if (rows_[y]) DropRow(y);
  const std::size_t keep = (static_cast<std::size_t>(right) + 63) / 64;
  // Every row left is cut alike, so a copy that rows share is cut once, in place; it is
  // left blank only if every dot it had was cut off.
  const std::uint64_t* done = nullptr;
  bool blank = false;  // what the cut left of `done`
  for (std::size_t y = 0; y < kept; ++y) {
    std::uint64_t* row = rows_[y];
    if (!row) continue;
    if (row != done) {
      for (std::size_t w = keep; w < words_; ++w) row[w] = 0;
      if (right & 63) row[keep - 1] &= Bits(0, right & 63);
      // Looked at even when this pass cut nothing: rows that share a copy need not be next
      // to each other (a mark on the middle ones of a stretch gives them their own), and a
      // copy met again was cut the first time.
      blank = std::all_of(row, row + keep, [](std::uint64_t w) { return w == 0; });
      done = row;
    }
    if (blank) DropRow(y);
  }
}

}  // namespace ovcurve
