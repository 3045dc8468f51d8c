#include "platform/framebuffer.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>

#include "platform/code_page_437.h"
#include "platform/font.h"

namespace ovcurve {

const std::uint32_t kPalette[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                                    0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                                    0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

namespace {

// For each glyph row byte, the eight pixel bytes it lights as 0xFF, in screen order: bit 7,
// the leftmost pixel, is the first byte in memory.
struct GlyphRowMasks {
  std::uint64_t masks[256];
  constexpr GlyphRowMasks() : masks() {
    for (int bits = 0; bits < 256; ++bits) {
      std::uint8_t bytes[8] = {};
      for (int b = 0; b < 8; ++b) bytes[b] = (bits & (0x80 >> b)) ? 0xFF : 0;
      std::uint64_t m = 0;
      for (int i = 0; i < 8; ++i)
        m = m << 8 | bytes[std::endian::native == std::endian::little ? 7 - i : i];
      masks[bits] = m;
    }
  }
};
constexpr GlyphRowMasks kGlyphRowMasks;

// Every mode's cells tile its screen exactly: a cell's pixels are always whole, and every
// pixel row belongs to a row of cells.
constexpr bool CellsTile(ScreenMode mode) {
  const ModeGeometry g = GeometryOf(mode);
  return g.width == Framebuffer::kColumns * 8 && g.height == g.textRows * g.cellHeight;
}
static_assert(CellsTile(ScreenMode::Text) && CellsTile(ScreenMode::Vga) &&
              CellsTile(ScreenMode::Ega) && CellsTile(ScreenMode::Cga));

}  // namespace

Framebuffer::Framebuffer(ScreenMode mode) : mode_(mode), geometry_(GeometryOf(mode)) {
  SetMode(mode);
}

void Framebuffer::SetMode(ScreenMode mode) {
  mode_ = mode;
  geometry_ = GeometryOf(mode);
  pixels_.assign(static_cast<std::size_t>(geometry_.width) * geometry_.height, 0);
  cells_.assign(static_cast<std::size_t>(geometry_.textRows) * kColumns, ' ');
  owed_.assign(static_cast<std::size_t>(geometry_.textRows) * kWordsPerRow, 0);
  inked_.assign(owed_.size(), 0);
  ruled_.assign(owed_.size(), 0);
  ruledBox_ = {};
  lined_.assign(owed_.size(), 0);
  linedRules_ = {};
  shows_.assign(cells_.size(), kShowsBlank);
  const int h = geometry_.cellHeight;
  cellRowOf_.resize(static_cast<std::size_t>(geometry_.height));
  for (int y = 0; y < geometry_.height; ++y) cellRowOf_[y] = static_cast<std::uint16_t>(y / h);
  glyphMasks_.resize(static_cast<std::size_t>(256) * h);
  for (int c = 0; c < 256; ++c) {
    const std::uint8_t* rows = GlyphRows(h, static_cast<std::uint8_t>(c));
    blankGlyph_[c] = kShowsBlank;
    for (int r = 0; r < h; ++r) {
      glyphMasks_[static_cast<std::size_t>(c) * h + r] = kGlyphRowMasks.masks[rows[r]];
      if (rows[r]) blankGlyph_[c] = 0;
    }
  }
  colour_ = mode == ScreenMode::Text ? 7 : 15;
  cursorRow_ = cursorColumn_ = 1;
  changed_ = true;
}

void Framebuffer::Clear() {
  // The cells that show nothing owe nothing.
  std::copy(inked_.begin(), inked_.end(), owed_.begin());
  std::fill(cells_.begin(), cells_.end(), ' ');
  cursorRow_ = cursorColumn_ = 1;
  changed_ = true;
}

void Framebuffer::PayClear(int row, int column) const {
  PayClears(row, column >> 6, std::uint64_t{1} << (column & 63));
}

void Framebuffer::PayClears(int row, int w, std::uint64_t bits) const {
  const std::size_t word = static_cast<std::size_t>(row) * kWordsPerRow + w;
  owed_[word] &= ~bits;
  inked_[word] &= ~bits;
  Forget(word, bits);
  const int width = geometry_.width, h = geometry_.cellHeight;
  // A run of neighbouring cells is one stretch of memory on each of their pixel rows.
  while (bits != 0) {
    const int first = std::countr_zero(bits);
    const int length = std::countr_one(bits >> first);
    const int column = w * 64 + first;
    std::fill_n(&shows_[static_cast<std::size_t>(row) * kColumns + column], length, kShowsBlank);
    std::uint8_t* at = pixels_.data() + static_cast<std::size_t>(row) * h * width + column * 8;
    const std::size_t bytes = static_cast<std::size_t>(length) * 8;
    for (int r = 0; r < h; ++r, at += width) std::memset(at, 0, bytes);
    bits = length + first == 64 ? 0 : bits & ~((std::uint64_t{1} << (first + length)) - 1);
  }
}

void Framebuffer::SettleClearedCells() const {
  for (std::size_t word = 0; word < owed_.size(); ++word)
    if (owed_[word] != 0)
      PayClears(static_cast<int>(word / kWordsPerRow), static_cast<int>(word % kWordsPerRow),
                owed_[word]);
}

void Framebuffer::TouchCells(int left, int top, int right, int bottom, bool wholly) {
  const int h = geometry_.cellHeight;
  const int c0 = left / 8, c1 = right / 8 + 1;  // the cells' columns [c0, c1)
  // The columns of cells the box holds wholly, [w0, w1): rewritten whole, they need no zeros.
  const int w0 = std::min((left + 7) / 8, c1), w1 = std::max((right + 1) / 8, w0);
  for (int row = cellRowOf_[top]; row <= cellRowOf_[bottom]; ++row) {
    const bool whole = wholly && row * h >= top && row * h + h - 1 <= bottom;
    for (int w = 0; w < kWordsPerRow; ++w) {
      const std::uint64_t touched = ColumnBits(c0, c1, w);
      if (touched == 0) continue;
      const std::size_t word = static_cast<std::size_t>(row) * kWordsPerRow + w;
      if (whole) owed_[word] &= ~ColumnBits(w0, w1, w);
      if (const std::uint64_t owing = owed_[word] & touched; owing != 0) PayClears(row, w, owing);
      inked_[word] |= touched;
      Forget(word, touched);
    }
    std::memset(&shows_[static_cast<std::size_t>(row) * kColumns + c0], kShowsUnknown & 0xFF,
                static_cast<std::size_t>(c1 - c0) * sizeof(std::uint16_t));
  }
}

void Framebuffer::SetColour(int colour) { colour_ = colour & 15; }

void Framebuffer::Locate(int row, int column) {
  cursorRow_ = std::clamp(row, 1, geometry_.textRows);
  cursorColumn_ = std::clamp(column, 1, kColumns);
}

void Framebuffer::DrawCells(int row, int column, std::string_view characters) {
  const std::size_t n = characters.size();
  const std::size_t first = static_cast<std::size_t>(row - 1) * kColumns + (column - 1);
  std::memcpy(&cells_[first], characters.data(), n);
  const int h = geometry_.cellHeight;
  const std::uint8_t ink = static_cast<std::uint8_t>(MapColour(colour_));
  // The cells are drawn whole: none of them owes its zeros any more.
  std::uint64_t* owed = &owed_[static_cast<std::size_t>(row - 1) * kWordsPerRow];
  std::uint64_t* inked = &inked_[static_cast<std::size_t>(row - 1) * kWordsPerRow];
  const int c0 = column - 1, c1 = c0 + static_cast<int>(n);
  for (int w = 0; w < kWordsPerRow; ++w) {
    const std::uint64_t bits = ColumnBits(c0, c1, w);
    owed[w] &= ~bits;
    Forget(static_cast<std::size_t>(row - 1) * kWordsPerRow + w, bits);
  }
  // The cells whose pixels do not show this text yet: only those are written.
  const std::uint64_t* glyphs[kColumns];
  std::size_t offsets[kColumns];
  std::size_t m = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const auto character = static_cast<std::uint8_t>(characters[i]);
    const std::uint16_t shown = ShownAs(character, ink);
    if (shows_[first + i] == shown) continue;
    shows_[first + i] = shown;
    const int c = c0 + static_cast<int>(i);
    const std::uint64_t bit = std::uint64_t{1} << (c & 63);
    inked[c >> 6] = shown == kShowsBlank ? inked[c >> 6] & ~bit : inked[c >> 6] | bit;
    glyphs[m] = &glyphMasks_[static_cast<std::size_t>(character) * h];
    offsets[m++] = 8 * i;
  }
  changed_ = true;
  if (m == 0) return;
  // Eight pixels of a glyph row at a time: the row's bits widened to a mask of whole bytes.
  const std::uint64_t inkBytes = 0x0101010101010101ULL * ink;
  const int w = geometry_.width;
  // Each cell is drawn whole and no two share a pixel, so the cells go pixel row by pixel
  // row: one pass along the screen's memory instead of one cache line per glyph row.
  std::uint8_t* line =
      pixels_.data() + static_cast<std::size_t>((row - 1) * h) * w + (column - 1) * 8;
  for (int r = 0; r < h; ++r, line += w)
    for (std::size_t j = 0; j < m; ++j) {
      const std::uint64_t eight = glyphs[j][r] & inkBytes;
      std::memcpy(line + offsets[j], &eight, sizeof eight);
    }
}

void Framebuffer::Print(std::string_view text, bool endLine) {
  while (!text.empty()) {
    if (cursorColumn_ > kColumns) {
      cursorColumn_ = 1;
      if (cursorRow_ < geometry_.textRows) ++cursorRow_;
    }
    // The characters up to the end of the row; on the last row the rest starts over at its
    // first column, over what this call printed there.
    const std::size_t n =
        std::min(text.size(), static_cast<std::size_t>(kColumns - cursorColumn_ + 1));
    DrawCells(cursorRow_, cursorColumn_, text.substr(0, n));
    cursorColumn_ += static_cast<int>(n);
    text.remove_prefix(n);
  }
  if (endLine) {
    cursorColumn_ = 1;
    if (cursorRow_ < geometry_.textRows) ++cursorRow_;
  }
}

void Framebuffer::Plot(int x, int y, int colour) {
  const Point at{x, y};
  Plot({&at, 1}, colour);
}

void Framebuffer::Line(int x1, int y1, int x2, int y2, int colour) {
  if (!OnScreen(x1, y1) || !OnScreen(x2, y2)) ++offScreenAttempts_;
  if (y1 == y2 || x1 == x2) {
    // Level and upright lines, which nearly all are: the pixels of the walk below, cut to the
    // screen and written directly, however far off their ends lie.
    const std::uint8_t c = static_cast<std::uint8_t>(MapColour(colour));
    const int w = geometry_.width;
    if (y1 == y2) {
      if (y1 < 0 || y1 >= geometry_.height) return;
      const int a = std::max(std::min(x1, x2), 0), b = std::min(std::max(x1, x2), w - 1);
      if (a > b) return;
      TouchCells(a, y1, b, y1);
      std::fill_n(&pixels_[static_cast<std::size_t>(y1) * w + a], b - a + 1, c);
    } else {
      if (x1 < 0 || x1 >= w) return;
      const int a = std::max(std::min(y1, y2), 0);
      const int b = std::min(std::max(y1, y2), geometry_.height - 1);
      if (a > b) return;
      const Stretch stretch{x1, a, b};
      DrawStretches({&stretch, 1}, c);
    }
    changed_ = true;
    return;
  }
  // Slanted lines: Bresenham in 64 bits, so that far-off end points cannot overflow.
  long long x = x1, y = y1;
  const long long dx = std::llabs(static_cast<long long>(x2) - x1);
  const long long dy = -std::llabs(static_cast<long long>(y2) - y1);
  const int sx = x1 < x2 ? 1 : -1;
  const int sy = y1 < y2 ? 1 : -1;
  long long err = dx + dy;
  const long long steps = std::max(dx, -dy);
  const long long limit = 4LL * (geometry_.width + geometry_.height) + 8;
  if (steps > limit) {
    // A far-off slanted line: cut it to the screen's neighbourhood before walking it.
    double t0 = 0.0, t1 = 1.0;
    const double fx = x1, fy = y1, ddx = static_cast<double>(x2) - x1,
                 ddy = static_cast<double>(y2) - y1;
    const double p[4] = {-ddx, ddx, -ddy, ddy};
    const double q[4] = {fx + 1, geometry_.width - fx, fy + 1, geometry_.height - fy};
    for (int k = 0; k < 4; ++k) {
      if (p[k] == 0) {
        if (q[k] < 0) return;
        continue;
      }
      const double r = q[k] / p[k];
      if (p[k] < 0)
        t0 = std::max(t0, r);
      else
        t1 = std::min(t1, r);
    }
    if (t0 > t1) return;
    Line(static_cast<int>(fx + t0 * ddx), static_cast<int>(fy + t0 * ddy),
         static_cast<int>(fx + t1 * ddx), static_cast<int>(fy + t1 * ddy), colour);
    return;
  }
  for (long long i = 0; i <= steps; ++i) {
    if (x >= 0 && y >= 0 && x < geometry_.width && y < geometry_.height)
      Plot(static_cast<int>(x), static_cast<int>(y), colour);
    const long long e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y += sy;
    }
  }
}

void Framebuffer::Box(int x1, int y1, int x2, int y2, int colour) {
  Rules(BoxSides(x1, y1, x2, y2), colour);
}

void Framebuffer::Fill(int x1, int y1, int x2, int y2, int colour) {
  const int left = std::max(std::min(x1, x2), 0);
  const int right = std::min(std::max(x1, x2), geometry_.width - 1);
  const int top = std::max(std::min(y1, y2), 0);
  const int bottom = std::min(std::max(y1, y2), geometry_.height - 1);
  if (left > right || top > bottom) return;
  const std::uint8_t c = static_cast<std::uint8_t>(MapColour(colour));
  TouchCells(left, top, right, bottom, true);
  for (int y = top; y <= bottom; ++y)
    std::fill_n(&pixels_[static_cast<std::size_t>(y) * geometry_.width + left], right - left + 1,
                c);
  BlankCoveredCells(left, top, right, bottom);
  changed_ = true;
}

void Framebuffer::BlankCoveredCells(int left, int top, int right, int bottom) {
  // Cells lie on a grid of 8 by cellHeight pixels; those wholly inside the box are the rows
  // and columns whose first pixel is at or after the box's start and whose last is at or
  // before its end (the box is on the screen, so nothing here is negative).
  const int h = geometry_.cellHeight;
  const int firstRow = (top + h - 1) / h, endRow = std::min((bottom + 1) / h, geometry_.textRows);
  const int firstColumn = (left + 7) / 8, endColumn = std::min((right + 1) / 8, kColumns);
  if (firstColumn >= endColumn) return;
  for (int row = firstRow; row < endRow; ++row)
    std::fill_n(&cells_[static_cast<std::size_t>(row) * kColumns + firstColumn],
                endColumn - firstColumn, ' ');
}

void Framebuffer::DrawStretches(std::span<const Stretch> stretches, std::uint8_t colour) {
  if (stretches.empty()) return;
  const int w = geometry_.width, h = geometry_.cellHeight;
  int first = geometry_.textRows, last = -1;
  for (const Stretch& s : stretches) {
    first = std::min<int>(first, cellRowOf_[s.from]);
    last = std::max<int>(last, cellRowOf_[s.to]);
  }
  // Band by band, every stretch's cell there made ready and its pixels written: a band's rows
  // stay in the cache while all the stretches crossing it are drawn.
  for (int row = first; row <= last; ++row) {
    const int top = row * h, bottom = top + h - 1;
    for (const Stretch& s : stretches) {
      const int from = std::max(s.from, top), to = std::min(s.to, bottom);
      if (from > to) continue;
      const int column = s.x / 8;
      const std::size_t word = static_cast<std::size_t>(row) * kWordsPerRow + (column >> 6);
      if (owed_[word] >> (column & 63) & 1) {
        // The cleared cell's zeros and the stretch's pixels together, one store a pixel row.
        owed_[word] &= ~(std::uint64_t{1} << (column & 63));
        TouchCell(row, column);
        std::uint8_t lit[8] = {};
        lit[s.x & 7] = colour;
        std::uint64_t eight = 0, zero = 0;
        std::memcpy(&eight, lit, sizeof eight);
        std::uint8_t* at = pixels_.data() + static_cast<std::size_t>(top) * w + column * 8;
        for (int y = top; y <= bottom; ++y, at += w)
          std::memcpy(at, y >= from && y <= to ? &eight : &zero, sizeof eight);
        continue;
      }
      TouchCell(row, column);
      std::uint8_t* at = pixels_.data() + static_cast<std::size_t>(from) * w + s.x;
      for (int y = from; y <= to; ++y, at += w) *at = colour;
    }
  }
  changed_ = true;
}

void Framebuffer::Rules(std::span<const Rule> rules, int colour) {
  if (rules.empty()) return;  // and the lines kept stay kept
  const std::uint8_t c = static_cast<std::uint8_t>(MapColour(colour));
  if (KeepLinedCells(rules, c)) return;
  const bool noted = NoteLinedCells(rules, c);
  const long long offScreenBefore = offScreenAttempts_;
  std::vector<Stretch>& upright = uprights_;
  upright.clear();
  for (const Rule& r : rules) {
    if (r.x1 != r.x2 || r.y1 == r.y2) {
      Line(r.x1, r.y1, r.x2, r.y2, colour);  // level, slanted, or one point
      continue;
    }
    // As Line() cuts an upright line to the screen.
    if (!OnScreen(r.x1, r.y1) || !OnScreen(r.x2, r.y2)) ++offScreenAttempts_;
    const int from = std::max(std::min(r.y1, r.y2), 0);
    const int to = std::min(std::max(r.y1, r.y2), geometry_.height - 1);
    if (r.x1 < 0 || r.x1 >= geometry_.width || from > to) continue;
    upright.push_back({r.x1, from, to});
  }
  DrawStretches(upright, c);
  if (noted) {
    linedRules_.offScreen = offScreenAttempts_ - offScreenBefore;
    lined_.swap(linedRules_.blankBefore);
  }
}

bool Framebuffer::KeepLinedCells(std::span<const Rule> rules, std::uint8_t colour) {
  const LinedRules& last = linedRules_;
  if (last.colour != colour ||
      !std::equal(rules.begin(), rules.end(), last.rules.begin(), last.rules.end()))
    return false;
  for (std::size_t word = 0; word < lined_.size(); ++word)
    if ((lined_[word] & last.cells[word]) != last.cells[word]) return false;
  bool drawn = false;
  for (std::size_t word = 0; word < owed_.size(); ++word) {
    owed_[word] &= ~last.cells[word];
    drawn = drawn || last.cells[word] != 0;
  }
  offScreenAttempts_ += last.offScreen;
  if (drawn) changed_ = true;
  return true;
}

bool Framebuffer::NoteLinedCells(std::span<const Rule> rules, std::uint8_t colour) {
  LinedRules& next = linedRules_;
  std::fill(lined_.begin(), lined_.end(), 0);
  next.rules.clear();
  // The cells each line crosses on the screen; a slanted one is not worth the bookkeeping.
  std::vector<std::uint64_t>& cells = next.cells;
  cells.assign(owed_.size(), 0);
  for (const Rule& r : rules) {
    if (r.x1 != r.x2 && r.y1 != r.y2) return false;
    const int left = std::max(std::min(r.x1, r.x2), 0);
    const int right = std::min(std::max(r.x1, r.x2), geometry_.width - 1);
    const int top = std::max(std::min(r.y1, r.y2), 0);
    const int bottom = std::min(std::max(r.y1, r.y2), geometry_.height - 1);
    if (left > right || top > bottom) continue;
    for (int row = cellRowOf_[top]; row <= cellRowOf_[bottom]; ++row)
      for (int w = 0; w < kWordsPerRow; ++w)
        cells[static_cast<std::size_t>(row) * kWordsPerRow + w] |=
            ColumnBits(left / 8, right / 8 + 1, w);
  }
  // A cell blank before (as one owing its zeros is) will show these lines alone.
  next.blankBefore.resize(owed_.size());
  for (std::size_t word = 0; word < owed_.size(); ++word)
    next.blankBefore[word] = cells[word] & (owed_[word] | ~inked_[word]);
  next.colour = colour;
  next.rules.assign(rules.begin(), rules.end());
  return true;
}

void Framebuffer::FillRuled(int x1, int y1, int x2, int y2, std::span<const Rule> rules,
                            int colour) {
  const int left = std::max(std::min(x1, x2), 0);
  const int right = std::min(std::max(x1, x2), geometry_.width - 1);
  const int top = std::max(std::min(y1, y2), 0);
  const int bottom = std::min(std::max(y1, y2), geometry_.height - 1);
  if (left > right || top > bottom) {
    Rules(rules, colour);  // nothing of the box is on the screen
    return;
  }
  // The rules split into what the box's rows take (upright stretches and level spans inside
  // the box) and what is left to draw over and around it afterwards.
  stretches_.clear();
  spans_.clear();
  outside_.clear();
  for (const Rule& r : rules) {
    const int low = std::min(r.y1, r.y2), high = std::max(r.y1, r.y2);
    if (r.x1 == r.x2 && r.y1 != r.y2 && r.x1 >= left && r.x1 <= right && low <= bottom &&
        high >= top) {
      if (!OnScreen(r.x1, r.y1) || !OnScreen(r.x2, r.y2)) ++offScreenAttempts_;
      stretches_.push_back({r.x1, std::max(low, top), std::min(high, bottom)});
      // The parts above and below the box that are on the screen (so not counted again).
      if (low < top && top > 0) outside_.push_back({r.x1, std::max(low, 0), r.x1, top - 1});
      if (high > bottom && bottom < geometry_.height - 1)
        outside_.push_back({r.x1, bottom + 1, r.x1, std::min(high, geometry_.height - 1)});
    } else if (r.y1 == r.y2 && r.y1 >= top && r.y1 <= bottom && std::min(r.x1, r.x2) >= left &&
               std::max(r.x1, r.x2) <= right) {
      spans_.push_back({r.y1, std::min(r.x1, r.x2), std::max(r.x1, r.x2)});
    } else {
      outside_.push_back(r);
    }
  }
  const std::uint8_t c = static_cast<std::uint8_t>(MapColour(colour));
  DrawRuledBox(left, top, right, bottom, c);
  BlankCoveredCells(left, top, right, bottom);
  Rules(outside_, colour);
}

void Framebuffer::DrawRuledBox(int left, int top, int right, int bottom, std::uint8_t colour) {
  const int w = geometry_.width, h = geometry_.cellHeight;
  // Cells that still show this very box keep their pixels; any other box, colour or lines
  // inside make what they show unknown.
  if (ruledBox_.left != left || ruledBox_.top != top || ruledBox_.right != right ||
      ruledBox_.bottom != bottom || ruledBox_.colour != colour ||
      ruledBox_.stretches != stretches_ || ruledBox_.spans != spans_) {
    std::fill(ruled_.begin(), ruled_.end(), 0);
    ruledBox_.left = left;
    ruledBox_.top = top;
    ruledBox_.right = right;
    ruledBox_.bottom = bottom;
    ruledBox_.colour = colour;
    ruledBox_.stretches.assign(stretches_.begin(), stretches_.end());
    ruledBox_.spans.assign(spans_.begin(), spans_.end());
  }
  // Rows where the set of stretches crossing a row changes (between two, one pattern serves),
  // and the level spans of each row.
  const std::size_t rows = static_cast<std::size_t>(bottom - top + 1);
  breaks_.assign(rows + 1, 0);
  breaks_[0] = 1;
  for (const Stretch& s : stretches_) {
    breaks_[static_cast<std::size_t>(s.from - top)] = 1;
    breaks_[static_cast<std::size_t>(s.to + 1 - top)] = 1;
  }
  firstSpan_.assign(rows, -1);
  nextSpan_.resize(spans_.size());
  for (std::size_t i = 0; i < spans_.size(); ++i) {
    int& first = firstSpan_[static_cast<std::size_t>(spans_[i].y - top)];
    nextSpan_[i] = first;
    first = static_cast<int>(i);
  }
  // The pattern covers the cells the box touches: a cell it covers only in part is drawn
  // whole with zeros beside the box where the cell was cleared, and needs no zeros first.
  const int c0 = left / 8, c1 = right / 8 + 1;
  const int patternLeft = c0 * 8;
  pattern_.resize(static_cast<std::size_t>(c1 - c0) * 8);
  const int w0 = (left + 7) / 8, w1 = (right + 1) / 8;  // the columns of cells held wholly
  // The pixels [from, to] of one band's rows to write: runs of cells, cut at the box's edge in
  // a cell it covers in part and that keeps its pixels beside it.
  struct Run {
    int from, to;
  };
  Run runs[kColumns];
  for (int row = cellRowOf_[top]; row <= cellRowOf_[bottom]; ++row) {
    const int rowTop = row * h, rowBottom = rowTop + h - 1;
    std::size_t n = 0;
    std::uint64_t* owed = &owed_[static_cast<std::size_t>(row) * kWordsPerRow];
    std::uint64_t* ruled = &ruled_[static_cast<std::size_t>(row) * kWordsPerRow];
    const bool inside = rowTop >= top && rowBottom <= bottom;
    if (inside) {
      // A cell the box covers in part is written whole when it owes its zeros (the pattern has
      // zeros beside the box); otherwise its pixels beside the box stay, and nothing is known
      // of them.
      const auto owes = [owed](int column) { return owed[column >> 6] >> (column & 63) & 1; };
      const bool wholeLeft = c0 < w0 && owes(c0), wholeRight = w1 < c1 && owes(c1 - 1);
      for (int word = 0; word < kWordsPerRow; ++word) {
        const std::uint64_t all = ColumnBits(c0, c1, word);
        if (all == 0) continue;
        const std::uint64_t kept = ruled[word] & all;
        std::uint64_t whole = ColumnBits(w0, w1, word);
        if (wholeLeft) whole |= ColumnBits(c0, c0 + 1, word);
        if (wholeRight) whole |= ColumnBits(c1 - 1, c1, word);
        // Every cell ends up showing the box (and the cells it covers in part, their pixels
        // beside it); none owes zeros any more.
        const std::size_t at = static_cast<std::size_t>(row) * kWordsPerRow + word;
        owed_[at] &= ~all;
        inked_[at] |= all;
        Forget(at, all);
        ruled_[at] |= kept | whole;
        for (std::uint64_t bits = all & ~kept; bits != 0;) {
          const int first = std::countr_zero(bits), length = std::countr_one(bits >> first);
          const int a = word * 64 + first, b = a + length;  // the cells [a, b)
          std::fill_n(&shows_[static_cast<std::size_t>(row) * kColumns + a], length, kShowsUnknown);
          const int from = a == c0 && !wholeLeft ? left : a * 8;
          const int to = b == c1 && !wholeRight ? right : b * 8 - 1;
          if (n > 0 && runs[n - 1].to + 1 == from)
            runs[n - 1].to = to;  // on across the two words of the row
          else
            runs[n++] = {from, to};
          bits = first + length == 64 ? 0 : bits & ~((std::uint64_t{1} << (first + length)) - 1);
        }
      }
    } else {
      TouchCells(left, std::max(rowTop, top), right, std::min(rowBottom, bottom));
      runs[n++] = {left, right};
    }
    for (int y = std::max(rowTop, top); y <= std::min(rowBottom, bottom); ++y) {
      if (breaks_[static_cast<std::size_t>(y - top)]) {
        std::fill(pattern_.begin(), pattern_.end(), 0);
        for (const Stretch& s : stretches_)
          if (s.from <= y && s.to >= y)
            pattern_[static_cast<std::size_t>(s.x - patternLeft)] = colour;
      }
      std::uint8_t* line = pixels_.data() + static_cast<std::size_t>(y) * w;
      for (std::size_t i = 0; i < n; ++i) {
        const std::uint8_t* from = pattern_.data() + (runs[i].from - patternLeft);
        const std::size_t bytes = static_cast<std::size_t>(runs[i].to - runs[i].from + 1);
        if (bytes == 8)
          std::memcpy(line + runs[i].from, from, 8);  // one cell, as most runs are
        else
          std::memcpy(line + runs[i].from, from, bytes);
      }
      // Over kept cells too: they show these pixels already.
      for (int i = firstSpan_[static_cast<std::size_t>(y - top)]; i >= 0;
           i = nextSpan_[static_cast<std::size_t>(i)])
        std::fill(line + spans_[i].from, line + spans_[i].to + 1, colour);
    }
  }
  changed_ = true;
}

void Framebuffer::Plot(std::span<const Point> points, int colour) {
  const std::uint8_t c = static_cast<std::uint8_t>(MapColour(colour));
  int row = -1, column = -1;  // the cell made ready last
  for (const Point& at : points) {
    if (!OnScreen(at.x, at.y)) {
      ++offScreenAttempts_;
      continue;
    }
    if (cellRowOf_[at.y] != row || at.x / 8 != column) {
      row = cellRowOf_[at.y];
      column = at.x / 8;
      TouchCell(row, column);
    }
    pixels_[static_cast<std::size_t>(at.y) * geometry_.width + at.x] = c;
    changed_ = true;
  }
}

std::uint8_t Framebuffer::Pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= geometry_.width || y >= geometry_.height) return 0;
  const int row = cellRowOf_[y], column = x / 8;
  if (owed_[static_cast<std::size_t>(row) * kWordsPerRow + (column >> 6)] >> (column & 63) & 1)
    PayClear(row, column);
  return pixels_[static_cast<std::size_t>(y) * geometry_.width + x];
}

std::uint8_t Framebuffer::Cell(int row, int column) const {
  if (row < 1 || row > geometry_.textRows || column < 1 || column > kColumns) return ' ';
  return cells_[static_cast<std::size_t>(row - 1) * kColumns + (column - 1)];
}

std::string Framebuffer::RowText(int row) const {
  std::string s;
  for (int c = 1; c <= kColumns; ++c) s += static_cast<char>(Cell(row, c));
  return s;
}

std::string Framebuffer::TextGridUtf8() const {
  std::string out;
  for (int r = 1; r <= geometry_.textRows; ++r) {
    out += Cp437ToUtf8(RowText(r));
    out += '\n';
  }
  return out;
}

bool Framebuffer::TakeChanged() {
  const bool c = changed_;
  changed_ = false;
  return c;
}

}  // namespace ovcurve
