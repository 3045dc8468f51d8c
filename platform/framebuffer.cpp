#include "platform/framebuffer.h"

#include <algorithm>
#include <cstdlib>

#include "glyphs/code_page_437.h"
#include "glyphs/font.h"

namespace ovcurve {

const std::uint32_t kPalette[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                                    0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                                    0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

Framebuffer::Framebuffer(ScreenMode mode) : mode_(mode), geometry_(GeometryOf(mode)) {
  SetMode(mode);
}

void Framebuffer::SetMode(ScreenMode mode) {
  mode_ = mode;
  geometry_ = GeometryOf(mode);
  pixels_.assign(static_cast<std::size_t>(geometry_.width) * geometry_.height, 0);
  cells_.assign(static_cast<std::size_t>(geometry_.textRows) * kColumns, ' ');
  color_ = mode == ScreenMode::Text ? 7 : 15;
  cursorRow_ = cursorColumn_ = 1;
  changed_ = true;
}

void Framebuffer::Clear() {
  std::fill(pixels_.begin(), pixels_.end(), 0);
  std::fill(cells_.begin(), cells_.end(), ' ');
  cursorRow_ = cursorColumn_ = 1;
  changed_ = true;
}

void Framebuffer::SetColor(int color) { color_ = color & 15; }

void Framebuffer::Locate(int row, int column) {
  cursorRow_ = std::clamp(row, 1, geometry_.textRows);
  cursorColumn_ = std::clamp(column, 1, kColumns);
}

void Framebuffer::DrawCell(int row, int column, std::uint8_t character) {
  cells_[static_cast<std::size_t>(row) * kColumns + column] = character;
  const int h = geometry_.cellHeight, w = geometry_.width;
  const std::uint8_t ink = static_cast<std::uint8_t>(MapColor(color_));
  const std::uint8_t* glyph = GlyphRows(h, character);
  std::uint8_t* line = pixels_.data() + static_cast<std::size_t>(row) * h * w + column * 8;
  for (int r = 0; r < h; ++r, line += w)
    for (int b = 0; b < 8; ++b) line[b] = glyph[r] & (0x80 >> b) ? ink : 0;
}

void Framebuffer::Print(std::string_view text, bool endLine) {
  for (const char c : text) {
    if (cursorColumn_ > kColumns) {
      // On to the next row; on the last one, back to its first column, over what is there.
      cursorColumn_ = 1;
      if (cursorRow_ < geometry_.textRows) ++cursorRow_;
    }
    DrawCell(cursorRow_ - 1, cursorColumn_ - 1, static_cast<std::uint8_t>(c));
    ++cursorColumn_;
    changed_ = true;
  }
  if (endLine) {
    cursorColumn_ = 1;
    if (cursorRow_ < geometry_.textRows) ++cursorRow_;
  }
}

void Framebuffer::Plot(int x, int y, int color) {
  if (!OnScreen(x, y)) {
    ++offScreenAttempts_;
    return;
  }
  pixels_[static_cast<std::size_t>(y) * geometry_.width + x] =
      static_cast<std::uint8_t>(MapColor(color));
  changed_ = true;
}

void Framebuffer::Line(int x1, int y1, int x2, int y2, int color) {
  if (!OnScreen(x1, y1) || !OnScreen(x2, y2)) ++offScreenAttempts_;
  if (y1 == y2 || x1 == x2) {
    // Level and upright lines: the pixels of the walk below, cut to the screen first, so that
    // however far off their ends lie they cost only what is on the screen.
    const std::uint8_t c = static_cast<std::uint8_t>(MapColor(color));
    const int w = geometry_.width;
    if (y1 == y2) {
      if (y1 < 0 || y1 >= geometry_.height) return;
      const int a = std::max(std::min(x1, x2), 0), b = std::min(std::max(x1, x2), w - 1);
      if (a > b) return;
      std::fill_n(&pixels_[static_cast<std::size_t>(y1) * w + a], b - a + 1, c);
    } else {
      if (x1 < 0 || x1 >= w) return;
      const int a = std::max(std::min(y1, y2), 0);
      const int b = std::min(std::max(y1, y2), geometry_.height - 1);
      if (a > b) return;
      for (int y = a; y <= b; ++y) pixels_[static_cast<std::size_t>(y) * w + x1] = c;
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
         static_cast<int>(fx + t1 * ddx), static_cast<int>(fy + t1 * ddy), color);
    return;
  }
  for (long long i = 0; i <= steps; ++i) {
    if (x >= 0 && y >= 0 && x < geometry_.width && y < geometry_.height)
      Plot(static_cast<int>(x), static_cast<int>(y), color);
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

void Framebuffer::Box(int x1, int y1, int x2, int y2, int color) {
  Line(x1, y1, x2, y1, color);
  Line(x2, y1, x2, y2, color);
  Line(x2, y2, x1, y2, color);
  Line(x1, y2, x1, y1, color);
}

void Framebuffer::Fill(int x1, int y1, int x2, int y2, int color) {
  const int left = std::max(std::min(x1, x2), 0);
  const int right = std::min(std::max(x1, x2), geometry_.width - 1);
  const int top = std::max(std::min(y1, y2), 0);
  const int bottom = std::min(std::max(y1, y2), geometry_.height - 1);
  if (left > right || top > bottom) return;
  const std::uint8_t c = static_cast<std::uint8_t>(MapColor(color));
  for (int y = top; y <= bottom; ++y)
    std::fill_n(&pixels_[static_cast<std::size_t>(y) * geometry_.width + left], right - left + 1,
                c);
  // Cells lie on a grid of 8 by cellHeight pixels; those wholly inside the box are the rows
  // and columns whose first pixel is at or after the box's start and whose last is at or
  // before its end (the box is on the screen, so nothing here is negative).
  const int h = geometry_.cellHeight;
  const int firstRow = (top + h - 1) / h, endRow = std::min((bottom + 1) / h, geometry_.textRows);
  const int firstColumn = (left + 7) / 8, endColumn = std::min((right + 1) / 8, kColumns);
  for (int row = firstRow; row < endRow && firstColumn < endColumn; ++row)
    std::fill_n(&cells_[static_cast<std::size_t>(row) * kColumns + firstColumn],
                endColumn - firstColumn, ' ');
  changed_ = true;
}

std::uint8_t Framebuffer::Pixel(int x, int y) const {
  if (!OnScreen(x, y)) return 0;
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
