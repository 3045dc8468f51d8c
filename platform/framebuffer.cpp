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

Framebuffer::Framebuffer(ScreenMode mode) : mode_(mode), geometry_(GeometryOf(mode)) {
  SetMode(mode);
}

void Framebuffer::SetMode(ScreenMode mode) {
  mode_ = mode;
  geometry_ = GeometryOf(mode);
  pixels_.assign(static_cast<std::size_t>(geometry_.width) * geometry_.height, 0);
  cells_.assign(static_cast<std::size_t>(geometry_.textRows) * kColumns, ' ');
  colour_ = mode == ScreenMode::Text ? 7 : 15;
  cursorRow_ = cursorColumn_ = 1;
  changed_ = true;
}

void Framebuffer::Clear() {
  // One memset each, whatever the build: a checked or counted loop over every pixel made
  // clearing the screen the costliest step of a session.
  std::memset(pixels_.data(), 0, pixels_.size());
  std::memset(cells_.data(), ' ', cells_.size());
  cursorRow_ = cursorColumn_ = 1;
  changed_ = true;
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

}  // namespace

void Framebuffer::DrawCell(int row, int column, std::uint8_t character) {
  cells_[static_cast<std::size_t>(row - 1) * kColumns + (column - 1)] = character;
  const int h = geometry_.cellHeight;
  const std::uint8_t* glyph = GlyphRows(h, character);
  const int colour = MapColour(colour_);
  const int x0 = (column - 1) * 8;
  const int y0 = (row - 1) * h;
  // Eight pixels of a glyph row at a time: the row's bits widened to a mask of whole bytes.
  const std::uint64_t ink = 0x0101010101010101ULL * static_cast<std::uint8_t>(colour);
  const int w = geometry_.width;
  std::uint8_t* line = pixels_.data() + static_cast<std::size_t>(y0) * w + x0;
  for (int r = 0; r < h; ++r, line += w) {
    const std::uint64_t eight = kGlyphRowMasks.masks[glyph[r]] & ink;
    std::memcpy(line, &eight, sizeof eight);
  }
  changed_ = true;
}

void Framebuffer::Print(std::string_view text, bool endLine) {
  for (char ch : text) {
    if (cursorColumn_ > kColumns) {
      cursorColumn_ = 1;
      if (cursorRow_ < geometry_.textRows) ++cursorRow_;
    }
    DrawCell(cursorRow_, cursorColumn_, static_cast<std::uint8_t>(ch));
    ++cursorColumn_;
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
  pixels_[static_cast<std::size_t>(y) * geometry_.width + x] =
      static_cast<std::uint8_t>(MapColour(colour));
  changed_ = true;
}

void Framebuffer::Line(int x1, int y1, int x2, int y2, int colour) {
  const auto onScreen = [this](int x, int y) {
    return x >= 0 && y >= 0 && x < geometry_.width && y < geometry_.height;
  };
  if (!onScreen(x1, y1) || !onScreen(x2, y2)) ++offScreenAttempts_;
  if (y1 == y2 || x1 == x2) {
    // Level and upright lines, which nearly all are: the pixels of the walk below, cut to the
    // screen and written directly, however far off their ends lie.
    const std::uint8_t c = static_cast<std::uint8_t>(MapColour(colour));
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
      if (p[k] < 0) t0 = std::max(t0, r);
      else t1 = std::min(t1, r);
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
  for (int y = top; y <= bottom; ++y)
    std::fill_n(&pixels_[static_cast<std::size_t>(y) * geometry_.width + left], right - left + 1,
                c);
  const int h = geometry_.cellHeight;
  for (int row = 1; row <= geometry_.textRows; ++row) {
    const int cy0 = (row - 1) * h, cy1 = row * h - 1;
    if (cy0 < top || cy1 > bottom) continue;
    for (int col = 1; col <= kColumns; ++col) {
      const int cx0 = (col - 1) * 8, cx1 = col * 8 - 1;
      if (cx0 >= left && cx1 <= right)
        cells_[static_cast<std::size_t>(row - 1) * kColumns + (col - 1)] = ' ';
    }
  }
  changed_ = true;
}

std::uint8_t Framebuffer::Pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= geometry_.width || y >= geometry_.height) return 0;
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
