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

const char* ModeName(ScreenMode mode) {
  switch (mode) {
    case ScreenMode::Vga: return "VGA";
    case ScreenMode::Ega: return "EGA";
    case ScreenMode::Cga: return "CGA";
    case ScreenMode::Text: break;
  }
  return "TEXT";
}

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

// Short copies in pieces the compiler keeps in registers (the last piece overlapping the one
// before): rows of a few hundred bytes, one after another, cost a fraction of a library call
// each.
template <std::size_t kPiece>
void CopyPieces(std::uint8_t* to, const std::uint8_t* from, std::size_t n) {
  for (std::size_t i = 0; i + kPiece < n; i += kPiece) std::memcpy(to + i, from + i, kPiece);
  std::memcpy(to + n - kPiece, from + n - kPiece, kPiece);
}

void CopyRow(std::uint8_t* to, const std::uint8_t* from, std::size_t n) {
  if (n >= 32) return CopyPieces<32>(to, from, n);
  if (n >= 8) return CopyPieces<8>(to, from, n);
  for (std::size_t i = 0; i < n; ++i) to[i] = from[i];
}

}  // namespace

Framebuffer::Framebuffer(ScreenMode mode) : mode_(mode), geometry_(GeometryOf(mode)) {
  SetMode(mode);
}

void Framebuffer::SetMode(ScreenMode mode) {
  mode_ = mode;
  geometry_ = GeometryOf(mode);
  pixels_.assign(static_cast<std::size_t>(geometry_.width) * geometry_.height, 0);
  cells_.assign(static_cast<std::size_t>(geometry_.textRows) * kColumns, ' ');
  clearOwed_.assign(cells_.size(), 0);
  shows_.assign(cells_.size(), kShowsBlank);
  clearsOwed_ = 0;
  const int h = geometry_.cellHeight;
  cellRowOf_.resize(static_cast<std::size_t>(geometry_.height));
  for (int y = 0; y < geometry_.height; ++y) cellRowOf_[y] = static_cast<std::uint16_t>(y / h);
  glyphMasks_.resize(static_cast<std::size_t>(256) * h);
  for (int c = 0; c < 256; ++c) {
    const std::uint8_t* rows = GlyphRows(h, static_cast<std::uint8_t>(c));
    blankGlyph_[c] = true;
    for (int r = 0; r < h; ++r) {
      glyphMasks_[static_cast<std::size_t>(c) * h + r] = kGlyphRowMasks.masks[rows[r]];
      if (rows[r]) blankGlyph_[c] = false;
    }
  }
  colour_ = mode == ScreenMode::Text ? 7 : 15;
  cursorRow_ = cursorColumn_ = 1;
  changed_ = true;
}

void Framebuffer::Clear() {
  if (geometry_.textRows * geometry_.cellHeight == geometry_.height &&
      kColumns * 8 == geometry_.width) {
    std::fill(clearOwed_.begin(), clearOwed_.end(), 1);
    clearsOwed_ = static_cast<int>(clearOwed_.size());
  } else {
    std::fill(pixels_.begin(), pixels_.end(), 0);  // cells that do not tile the screen
    std::fill(shows_.begin(), shows_.end(), kShowsBlank);
  }
  std::fill(cells_.begin(), cells_.end(), ' ');
  cursorRow_ = cursorColumn_ = 1;
  changed_ = true;
}

void Framebuffer::PayClear(std::size_t cell) const {
  clearOwed_[cell] = 0;
  --clearsOwed_;
  if (shows_[cell] == kShowsBlank) return;
  shows_[cell] = kShowsBlank;
  const int w = geometry_.width, h = geometry_.cellHeight;
  const std::size_t row = cell / kColumns, column = cell % kColumns;
  std::uint8_t* at = pixels_.data() + row * h * w + column * 8;
  constexpr std::uint64_t kZero = 0;
  for (int r = 0; r < h; ++r, at += w) std::memcpy(at, &kZero, sizeof kZero);
}

void Framebuffer::SettleClearedCells() const {
  if (clearsOwed_ == 0) return;
  // Cells that show blank already owe nothing but the mark; eight marks are tested at once.
  const std::size_t n = clearOwed_.size();
  for (std::size_t cell = 0; cell < n; cell += 8) {
    std::uint64_t eight = 0;
    if (cell + 8 <= n)
      std::memcpy(&eight, &clearOwed_[cell], sizeof eight);
    else
      eight = 1;  // the last few one by one
    if (eight == 0) continue;
    for (std::size_t c = cell; c < std::min(cell + 8, n); ++c)
      if (clearOwed_[c] && shows_[c] != kShowsBlank) PayClear(c);
  }
  std::fill(clearOwed_.begin(), clearOwed_.end(), 0);
  clearsOwed_ = 0;
}

void Framebuffer::TouchCells(int left, int top, int right, int bottom, bool wholly) {
  const int h = geometry_.cellHeight;
  const int c0 = left / 8, c1 = right / 8 + 1;  // the cells' columns [c0, c1)
  // The columns of cells the box holds wholly, [w0, w1): rewritten whole, they need no zeros.
  const int w0 = std::min((left + 7) / 8, c1), w1 = std::max((right + 1) / 8, w0);
  for (int row = cellRowOf_[top]; row <= cellRowOf_[bottom]; ++row) {
    std::uint8_t* owed = &clearOwed_[static_cast<std::size_t>(row) * kColumns];
    if (clearsOwed_ != 0) {
      const bool whole = wholly && row * h >= top && row * h + h - 1 <= bottom;
      for (int column = c0; column < c1; ++column) {
        if (whole && column == w0) {
          int paid = 0;
          for (; column < w1; ++column) {
            paid += owed[column];
            owed[column] = 0;
          }
          clearsOwed_ -= paid;
          if (column >= c1) break;
        }
        if (owed[column]) PayClear(static_cast<std::size_t>(row) * kColumns + column);
      }
    }
    std::fill_n(&shows_[static_cast<std::size_t>(row) * kColumns + c0], c1 - c0, kShowsUnknown);
  }
}

void Framebuffer::SetColour(int colour) { colour_ = colour & 15; }

int Framebuffer::MapColour(int colour) const {
  colour &= 15;
  if (geometry_.twoColour && colour != 0) return kCgaForeground;
  return colour;
}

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
  // The cells whose pixels do not show this text yet: only those are written.
  const std::uint64_t* glyphs[kColumns];
  std::size_t offsets[kColumns];
  std::size_t m = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const auto character = static_cast<std::uint8_t>(characters[i]);
    const std::size_t cell = first + i;
    if (clearOwed_[cell]) {  // the cell is drawn whole: no zeros first
      clearOwed_[cell] = 0;
      --clearsOwed_;
    }
    const std::uint16_t shown = ShownAs(character, ink);
    if (shows_[cell] == shown) continue;
    shows_[cell] = shown;
    glyphs[m] = &glyphMasks_[static_cast<std::size_t>(character) * h];
    offsets[m++] = 8 * i;
  }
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
  changed_ = true;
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
  if (x < 0 || y < 0 || x >= geometry_.width || y >= geometry_.height) {
    ++offScreenAttempts_;
    return;
  }
  const std::size_t cell = CellIndex(x, y);
  SettleCell(cell);
  shows_[cell] = kShowsUnknown;
  pixels_[static_cast<std::size_t>(y) * geometry_.width + x] =
      static_cast<std::uint8_t>(MapColour(colour));
  changed_ = true;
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
      TouchCells(x1, a, x1, b);
      // Pixel stores may alias the vector itself, so the walk keeps its own pointer.
      std::uint8_t* at = pixels_.data() + static_cast<std::size_t>(a) * w + x1;
      for (int yy = a; yy <= b; ++yy, at += w) *at = c;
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
  Line(x1, y1, x2, y1, colour);
  Line(x2, y1, x2, y2, colour);
  Line(x2, y2, x1, y2, colour);
  Line(x1, y2, x1, y1, colour);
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

void Framebuffer::FillRuled(int x1, int y1, int x2, int y2, std::span<const Rule> rules,
                            int colour) {
  const int w = geometry_.width;
  const std::uint8_t c = static_cast<std::uint8_t>(MapColour(colour));
  const int left = std::max(std::min(x1, x2), 0), right = std::min(std::max(x1, x2), w - 1);
  const int top = std::max(std::min(y1, y2), 0);
  const int bottom = std::min(std::max(y1, y2), geometry_.height - 1);
  const bool box = left <= right && top <= bottom;

  // The upright lines' stretches inside the box, cut to the screen, as columns and rows.
  struct Stretch {
    int x, from, to;
  };
  std::vector<Stretch> inside;
  std::vector<int> breaks;  // rows where the set of stretches crossing a row changes
  for (const Rule& r : rules) {
    if (r.x1 != r.x2 || r.y1 == r.y2 || !box || r.x1 < left || r.x1 > right) continue;
    const int from = std::max(std::min(r.y1, r.y2), top);
    const int to = std::min(std::max(r.y1, r.y2), bottom);
    if (from > to) continue;
    inside.push_back({r.x1, from, to});
    breaks.push_back(from);
    breaks.push_back(to + 1);
  }
  if (box) {
    // The box row by row, each stretch of rows crossed by the same lines from one template.
    breaks.push_back(top);
    breaks.push_back(bottom + 1);
    std::sort(breaks.begin(), breaks.end());
    breaks.erase(std::unique(breaks.begin(), breaks.end()), breaks.end());
    TouchCells(left, top, right, bottom, true);
    std::vector<std::uint8_t> pattern(static_cast<std::size_t>(right - left + 1));
    for (std::size_t b = 0; b + 1 < breaks.size(); ++b) {
      const int from = breaks[b], to = breaks[b + 1];
      std::fill(pattern.begin(), pattern.end(), 0);
      for (const Stretch& s : inside)
        if (s.from <= from && s.to >= from) pattern[static_cast<std::size_t>(s.x - left)] = c;
      for (int y = from; y < to; ++y)
        CopyRow(&pixels_[static_cast<std::size_t>(y) * w + left], pattern.data(), pattern.size());
    }
    BlankCoveredCells(left, top, right, bottom);
    changed_ = true;
  }
  // Then every line as Line() would draw it: over the box's rows only the parts the templates
  // did not hold remain, and rewriting a pixel with its own colour changes nothing.
  for (const Rule& r : rules) {
    const bool upright = r.x1 == r.x2 && r.y1 != r.y2;
    if (!upright && r.y1 == r.y2 && box && r.y1 >= top && r.y1 <= bottom &&
        std::min(r.x1, r.x2) >= left && std::max(r.x1, r.x2) <= right) {
      // A level line inside the box: its cells were settled above.
      std::fill_n(&pixels_[static_cast<std::size_t>(r.y1) * w + std::min(r.x1, r.x2)],
                  std::abs(r.x2 - r.x1) + 1, c);
      continue;
    }
    if (!upright || !box || r.x1 < left || r.x1 > right) {
      Line(r.x1, r.y1, r.x2, r.y2, colour);
      continue;
    }
    if (!OnScreen(r.x1, r.y1) || !OnScreen(r.x2, r.y2)) ++offScreenAttempts_;
    const int from = std::max(std::min(r.y1, r.y2), 0);
    const int to = std::min(std::max(r.y1, r.y2), geometry_.height - 1);
    if (from <= std::min(to, top - 1)) TouchCells(r.x1, from, r.x1, std::min(to, top - 1));
    for (int y = from; y <= std::min(to, top - 1); ++y)
      pixels_[static_cast<std::size_t>(y) * w + r.x1] = c;
    if (std::max(from, bottom + 1) <= to) TouchCells(r.x1, std::max(from, bottom + 1), r.x1, to);
    for (int y = std::max(from, bottom + 1); y <= to; ++y)
      pixels_[static_cast<std::size_t>(y) * w + r.x1] = c;
  }
}

std::uint8_t Framebuffer::Pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= geometry_.width || y >= geometry_.height) return 0;
  SettleCell(CellIndex(x, y));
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
