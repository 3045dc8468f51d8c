#include "render/page_builder.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <numeric>

#include "render/bit_runs.h"
#include "render/printer_limits.h"

namespace ovcurve {
namespace {
constexpr long long kUnitLimit = 100'000'000;
// Dots in one word of the bitmap: a mark costs a word per started 64 dots in each row.
constexpr long long kWordDots = 64;

// The greatest common divisor of `grid` and the steps a and b (neither negative). A grid
// that holds both already is kept without the cost of a gcd, as nearly every mark of a
// sheet falls on the grid of those before it. Steps on a sheet fit 32 bits, whose division
// is the cheaper one; larger ones (a raster row far off the sheet) take the long way.
template <typename Grid>
Grid Refine(Grid grid, long long a, long long b) {
  if (((a | b) >> 32) != 0) {
    if (a % grid != 0) grid = static_cast<Grid>(std::gcd<long long>(grid, a));
    if (b % grid != 0) grid = static_cast<Grid>(std::gcd<long long>(grid, b));
    return grid;
  }
  auto g = static_cast<std::uint32_t>(grid);
  const auto ua = static_cast<std::uint32_t>(a), ub = static_cast<std::uint32_t>(b);
  // A grid of a power of two (a raster's dots are) holds a step when its low bits are clear.
  // Told by hand: std::has_single_bit counts the bits, a library call where the processor
  // the build targets has no instruction for it.
  if ((g & (g - 1)) == 0 && ((ua | ub) & (g - 1)) == 0) return grid;
  if (ua % g != 0) g = std::gcd(g, ua);
  if (ub % g != 0) g = std::gcd(g, ub);
  return static_cast<Grid>(g);
}
}  // namespace

PageBuilder::PageBuilder(int unitsX, int unitsY, std::vector<SheetSize> sizes)
    : unitsX_(unitsX), unitsY_(unitsY) {
  for (const SheetSize& s : sizes) {
    const long long right = std::llround(s.width * unitsX_);
    const long long bottom = std::llround(s.height * unitsY_);
    fits_.push_back({s, right, bottom, unitsX_, unitsY_, false});
    extentX_ = std::max(extentX_, static_cast<int>(right));
    extentY_ = std::max(extentY_, static_cast<int>(bottom));
    widest_ = std::max(widest_, s.width);
    lowest_ = std::max(lowest_, s.height);
  }
  Reset();
}

void PageBuilder::Reset() {
  for (Fit& f : fits_) {
    f.gridX = unitsX_;
    f.gridY = unitsY_;
    f.any = false;
    f.refinedY0 = f.refinedY1 = -1;
  }
  dots_ = DotBitmap();
  ForgetRasterRow();
  painted_ = 0;
  last_ = {0, 0, 0, 0};
  text_.clear();
  characters_ = 0;
  marked_ = false;
  rightmostDots_ = 0;
  rightmostText_ = 0;
  overflow_.clear();
}

std::int32_t PageBuilder::Clamp(long long units) {
  return static_cast<std::int32_t>(std::clamp(units, -kUnitLimit, kUnitLimit));
}

// Inline: it is asked once for every run of every raster row.
inline bool PageBuilder::Afford(long long x0, long long y0, long long x1, long long y1) {
  const auto cost = static_cast<std::uint64_t>((y1 - y0) * ((x1 - x0 + kWordDots - 1) / kWordDots));
  if (painted_ + cost > kMaxDotRunsPerPage) return TooManyDots();
  painted_ += cost;
  if (dots_.Height() == 0) dots_ = DotBitmap(extentX_, extentY_);
  return true;
}

bool PageBuilder::TooManyDots() {
  overflow_ = "more than " + std::to_string(kMaxDotRunsPerPage / 1'000'000) +
              " million runs of dots on one page";
  return false;
}

void PageBuilder::AddDots(long long x, long long y, long long width, long long height) {
  if (width <= 0 || height <= 0 || !overflow_.empty()) return;
  marked_ = true;
  const long long x0 = Clamp(x), y0 = Clamp(y);
  const long long x1 = x0 + Clamp(width), y1 = y0 + Clamp(height);
  rightmostDots_ = std::max(rightmostDots_, x1);
  // What falls on the largest sheet is painted; the rest is on no sheet.
  const long long px0 = std::max(x0, 0LL), py0 = std::max(y0, 0LL);
  const long long px1 = std::min<long long>(x1, extentX_), py1 = std::min<long long>(y1, extentY_);
  if (px1 <= px0 || py1 <= py0) return;
  // A mark inside the one before it (a rectangle filled again) paints nothing new.
  const bool inside = px0 >= last_[0] && py0 >= last_[1] && px1 <= last_[2] && py1 <= last_[3];
  if (!inside) {
    if (!Afford(px0, py0, px1, py1)) return;
    dots_.Fill(static_cast<int>(px0), static_cast<int>(py0), static_cast<int>(px1),
               static_cast<int>(py1));
    last_ = {px0, py0, px1, py1};
  }
  for (Fit& f : fits_) {
    const long long fx1 = std::min(x1, f.right), fy1 = std::min(y1, f.bottom);
    if (fx1 <= px0 || fy1 <= py0) continue;
    f.gridX = Refine(f.gridX, px0, fx1 - px0);
    if (py0 != f.refinedY0 || fy1 != f.refinedY1) {
      f.gridY = Refine(f.gridY, py0, fy1 - py0);
      f.refinedY0 = py0;
      f.refinedY1 = fy1;
    }
    f.any = true;
  }
}

void PageBuilder::ForgetRasterRow() {
  if (repeat_.endWord > repeat_.firstWord)
    std::fill(rowWords_.begin() + static_cast<std::ptrdiff_t>(repeat_.firstWord),
              rowWords_.begin() + static_cast<std::ptrdiff_t>(repeat_.endWord), 0);
  repeat_.valid = false;
  repeat_.firstWord = repeat_.endWord = 0;
}

void PageBuilder::AddRasterRow(long long left, long long y, long long dot, std::string_view row) {
  if (!overflow_.empty() || dot <= 0) return;
  const auto lastByte = row.find_last_not_of('\0');
  if (lastByte == std::string_view::npos) return;
  marked_ = true;
  // The last dot of the row is the lowest set bit of its last byte that is not zero.
  const auto tail = static_cast<unsigned char>(row[lastByte]);
  const std::size_t lastBit = lastByte * 8 + 7 - static_cast<std::size_t>(std::countr_zero(tail));
  rightmostDots_ = std::max(rightmostDots_, left + static_cast<long long>(lastBit + 1) * dot);
  const long long y0 = y, y1 = y + dot;
  const long long py0 = std::max(y0, 0LL), py1 = std::min<long long>(y1, extentY_);
  if (py1 <= py0) return;
  const std::size_t sizes = std::min(fits_.size(), kMostSizes);
  std::array<bool, kMostSizes> rowInFit{};
  for (std::size_t f = 0; f < sizes; ++f) rowInFit[f] = std::min(y1, fits_[f].bottom) > py0;
  const auto height = static_cast<std::uint64_t>(py1 - py0);
  const std::string_view dots = row.substr(0, lastByte + 1);
  RasterRepeat& last = repeat_;
  // The row above again, all of it within the budget: what it came to holds for this one.
  // A row the budget runs out in is scanned, to stop at the very run the limit is met.
  const bool again = last.valid && last.left == left && last.dot == dot &&
                     last.rowInFit == rowInFit && last.dots == dots &&
                     painted_ + last.words * height <= kMaxDotRunsPerPage;
  if (again) {
    painted_ += last.words * height;
  } else {
    ForgetRasterRow();
    // A row the budget ran out in keeps what it afforded, and is not taken again.
    last.valid = ScanRasterRow(left, py0, py1, dot, dots, lastBit, rowInFit);
    if (last.valid) {
      last.left = left;
      last.dot = dot;
      last.dots.assign(dots);
      last.rowInFit = rowInFit;
    }
  }
  if (last.endWord > last.firstWord)
    dots_.Merge(static_cast<int>(py0), static_cast<int>(py1), rowWords_.data(), last.firstWord,
                last.endWord);
  // The row's height goes into the grid of each sheet a run falls on.
  for (std::size_t f = 0; f < sizes; ++f) {
    if (last.steps[f] == 0) continue;
    Fit& fit = fits_[f];
    fit.gridX = Refine(fit.gridX, last.steps[f], 0);
    fit.gridY = Refine(fit.gridY, py0, std::min(y1, fit.bottom) - py0);
    fit.any = true;
  }
}

bool PageBuilder::ScanRasterRow(long long left, long long py0, long long py1, long long dot,
                                std::string_view row, std::size_t lastBit,
                                const std::array<bool, kMostSizes>& rowInFit) {
  RasterRepeat& scan = repeat_;
  const std::size_t sizes = std::min(fits_.size(), kMostSizes);
  // The dots that can fall on the largest sheet; a run reaching past either end is cut
  // there as AddDots would cut it.
  const long long firstDot = left >= 0 ? 0 : -left / dot;
  const long long endDot = extentX_ > left ? (extentX_ - left + dot - 1) / dot : 0;
  const std::size_t bits = std::min<std::size_t>(lastBit + 1, static_cast<std::size_t>(endDot));
  const std::size_t from =
      static_cast<std::size_t>(std::min<long long>(firstDot, static_cast<long long>(bits)));
  // The runs come from left to right. Each sheet's grid takes the steps (left edge, width)
  // of the runs before the first one to reach past its right edge, and that one cut at the
  // edge; those steps are gathered once along the row, not once for each sheet.
  long long steps = 0;  // the gcd of the steps of the runs so far; 0 before the first
  std::array<bool, kMostSizes> closed{};
  std::array<long long, kMostSizes> sheetSteps{};
  // The nearest right edge of a sheet not yet reached: runs short of it close no sheet.
  const auto nearestOpenEdge = [&] {
    long long edge = std::numeric_limits<long long>::max();
    for (std::size_t f = 0; f < sizes; ++f)
      if (rowInFit[f] && !closed[f]) edge = std::min(edge, fits_[f].right);
    return edge;
  };
  long long openEdge = nearestOpenEdge();
  bool over = false;
  std::uint64_t words = 0;  // the cost of the runs so far for each unit of height
  if (rowWords_.empty()) rowWords_.assign((static_cast<std::size_t>(extentX_) + 63) / 64, 0);
  std::size_t firstWord = rowWords_.size(), endWord = 0;  // the words the runs marked
  ForEachRasterRun(row, from, bits, [&](std::size_t start, std::size_t end) {
    if (over) return;
    const long long x0 = left + static_cast<long long>(start) * dot;
    const long long x1 = left + static_cast<long long>(end) * dot;
    const long long px0 = std::max(x0, 0LL), px1 = std::min<long long>(x1, extentX_);
    if (px1 <= px0) return;
    if (!Afford(px0, py0, px1, py1)) {
      over = true;
      return;
    }
    words += static_cast<std::uint64_t>((px1 - px0 + kWordDots - 1) / kWordDots);
    // The runs go into one row of words first, which then goes into the sheet's rows at
    // once: a row of raster dots has dozens of runs, and each into the sheet costs far more.
    DotBitmap::FillWords(rowWords_.data(), static_cast<int>(px0), static_cast<int>(px1));
    firstWord = std::min(firstWord, static_cast<std::size_t>(px0 / kWordDots));
    endWord = static_cast<std::size_t>((px1 - 1) / kWordDots) + 1;
    for (std::size_t f = 0; f < sizes && x1 > openEdge; ++f) {
      if (!rowInFit[f] || closed[f] || x1 <= fits_[f].right) continue;
      closed[f] = true;
      // The steps of the runs before, and this one's cut at the edge.
      sheetSteps[f] = steps;
      if (fits_[f].right > px0)
        sheetSteps[f] = std::gcd(std::gcd(steps, px0), fits_[f].right - px0);
    }
    if (x1 > openEdge) openEdge = nearestOpenEdge();
    steps = steps == 0 ? std::gcd(px0, x1 - px0) : Refine(steps, px0, x1 - px0);
  });
  for (std::size_t f = 0; f < sizes; ++f)
    if (rowInFit[f] && !closed[f]) sheetSteps[f] = steps;
  scan.firstWord = firstWord;
  scan.endWord = endWord;
  scan.steps = sheetSteps;
  scan.words = words;
  return !over;
}

void PageBuilder::AddChar(double x, double baseline, double pitch, double fontSize, char c) {
  if (!overflow_.empty()) return;
  if (c != ' ') marked_ = true;
  const double widest = widest_, lowest = lowest_;
  // A character on no sheet the printer has is never printed; it is not kept.
  if (baseline < 0 || baseline > lowest + 0.5 || x < -1e-9 || x + pitch > widest + 1e-9) {
    if (c != ' ') rightmostText_ = std::max(rightmostText_, x + pitch);
    return;
  }
  if (characters_ >= kMaxCharactersPerPage) {
    overflow_ = "more than " + std::to_string(kMaxCharactersPerPage) + " characters on one page";
    return;
  }
  ++characters_;
  TextRun* run = nullptr;
  if (!text_.empty()) {
    TextRun& last = text_.back();
    const double next = last.x + static_cast<double>(last.text.size()) * last.pitch;
    if (last.baseline == baseline && last.pitch == pitch && last.fontSize == fontSize &&
        std::fabs(next - x) < 1e-9) {
      last.text.push_back(c);
      run = &last;
    }
  }
  if (!run) {
    text_.push_back({x, baseline, pitch, fontSize, std::string(1, c)});
    run = &text_.back();
  }
  if (c != ' ')
    rightmostText_ =
        std::max(rightmostText_, run->x + static_cast<double>(run->text.size()) * run->pitch);
}

double PageBuilder::RightmostInches() const {
  return std::max(static_cast<double>(rightmostDots_) / unitsX_, rightmostText_);
}

Page PageBuilder::Finish(double width, double height) {
  Page page;
  page.width = width;
  page.height = height;
  page.unitsX = unitsX_;
  page.unitsY = unitsY_;
  const auto fit = std::find_if(fits_.begin(), fits_.end(), [&](const Fit& f) {
    return f.size.width == width && f.size.height == height;
  });
  if (fit != fits_.end() && fit->any) {
    page.gridX = fit->gridX;
    page.gridY = fit->gridY;
    dots_.CutAt(static_cast<int>(fit->right), static_cast<int>(fit->bottom));
    page.dots = std::move(dots_);
  } else if (fit == fits_.end() && dots_.Height() > 0) {
    // Not a size the sheet was painted for: every page unit is a cell of the grid.
    page.dots = std::move(dots_);
    page.dots.CutAt(static_cast<int>(std::llround(width * unitsX_)),
                    static_cast<int>(std::llround(height * unitsY_)));
    page.gridX = page.gridY = 1;
  } else {
    page.gridX = unitsX_;
    page.gridY = unitsY_;
  }
  // The runs are cut in place and handed over: a sheet of a graph has a run for each of its
  // rows, and copying them was most of the cost of closing it.
  std::size_t keptRuns = 0;
  for (auto& run : text_) {
    if (run.baseline < 0 || run.baseline > height + 0.5) continue;
    // Characters beyond the sheet's edges are not printed: the run keeps its first stretch
    // of characters on the sheet. With a pitch that is not negative the characters go from
    // left to right, so a run whose first and last are on the sheet is kept whole.
    const std::size_t n = run.text.size();
    const auto onSheet = [&](std::size_t i) {
      const double left = run.x + static_cast<double>(i) * run.pitch;
      return !(left < -1e-9 || left + run.pitch > width + 1e-9);
    };
    std::size_t first = n, end = n;
    if (n > 0 && run.pitch >= 0 && onSheet(0) && onSheet(n - 1)) {
      first = 0;
    } else {
      for (std::size_t i = 0; i < n; ++i) {
        if (!onSheet(i)) {
          if (first < i) {
            end = i;
            break;
          }
          continue;
        }
        if (first == n) first = i;
      }
    }
    if (first >= end) continue;
    run.x = run.x + static_cast<double>(first) * run.pitch;
    if (first > 0 || end < n) run.text = run.text.substr(first, end - first);
    if (&text_[keptRuns] != &run) text_[keptRuns] = std::move(run);
    ++keptRuns;
  }
  text_.resize(keptRuns);
  page.text = std::move(text_);
  Reset();
  return page;
}

}  // namespace ovcurve
