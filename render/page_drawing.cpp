#include "render/page_drawing.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/code_page_437.h"
#include "render/cairo_handles.h"

namespace ovcurve {
namespace {

// The page's dots as a one-bit mask, one pixel per grid cell.
Surface DotMask(const Page& page) {
  const int w = std::max(1, static_cast<int>(std::ceil(page.width * page.unitsX / page.gridX)));
  const int h = std::max(1, static_cast<int>(std::ceil(page.height * page.unitsY / page.gridY)));
  Surface mask(cairo_image_surface_create(CAIRO_FORMAT_A1, w, h));
  if (cairo_surface_status(mask.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
  cairo_surface_flush(mask.get());
  unsigned char* data = cairo_image_surface_get_data(mask.get());
  const int stride = cairo_image_surface_get_stride(mask.get());
  const DotBitmap& dots = page.dots;
  for (int y = 0; y < h; ++y) {
    const int sy = y * page.gridY;
    if (sy >= dots.Height() || dots.RowBlank(sy)) continue;
    const std::vector<std::uint64_t>& words = dots.RowWords(sy);
    auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
    if (page.gridX == 1 && std::endian::native == std::endian::little) {
      // One dot per pixel, both in the same bit order: the row's words as they are, but for
      // the columns past the mask or the bitmap.
      const long long limit = std::min<long long>(w, dots.Width());
      for (std::size_t i = 0; i < words.size() && static_cast<long long>(i) * 64 < limit; ++i) {
        const long long left = limit - static_cast<long long>(i) * 64;
        const std::uint64_t word = left < 64 ? words[i] & ((1ull << left) - 1) : words[i];
        row[2 * i] |= static_cast<std::uint32_t>(word);
        if (left > 32) row[2 * i + 1] |= static_cast<std::uint32_t>(word >> 32);
      }
      continue;
    }
    // Dot by dot of those that are set, a word at a time: a sheet is mostly blank.
    for (std::size_t i = 0; i < words.size(); ++i) {
      for (std::uint64_t word = words[i]; word != 0; word &= word - 1) {
        const long long sx = static_cast<long long>(i) * 64 + std::countr_zero(word);
        if (sx >= dots.Width() || sx % page.gridX != 0 || sx / page.gridX >= w) continue;
        const int x = static_cast<int>(sx / page.gridX);
        // cairo packs A1 pixels into 32-bit words in the machine's own bit order.
        const std::uint32_t bit = std::endian::native == std::endian::little
                                      ? (1u << (x & 31))
                                      : (0x80000000u >> (x & 31));
        row[x >> 5] |= bit;
      }
    }
  }
  cairo_surface_mark_dirty(mask.get());
  return mask;
}

}  // namespace

bool DrawPage(cairo_t* cr, const Page& page, double pixelsPerPoint, double top, double bottom) {
  if (page.HasDots()) {
    Surface mask = DotMask(page);
    if (!mask) return false;
    const double sx = 72.0 * page.gridX / page.unitsX;
    const double sy = 72.0 * page.gridY / page.unitsY;
    cairo_save(cr);
    cairo_scale(cr, sx, sy);
    Pattern pattern(cairo_pattern_create_for_surface(mask.get()));
    // Each dot stays a sharp rectangle unless the target is coarser than the dots.
    const bool coarser = pixelsPerPoint > 0 && (pixelsPerPoint * sx < 1 || pixelsPerPoint * sy < 1);
    cairo_pattern_set_filter(pattern.get(), coarser ? CAIRO_FILTER_GOOD : CAIRO_FILTER_NEAREST);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_mask(cr, pattern.get());
    cairo_restore(cr);
  }
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_select_font_face(cr, "monospace", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  for (const auto& run : page.text) {
    // A glyph reaches less than two font sizes above or below its baseline.
    const double baseline = 72.0 * run.baseline;
    if (baseline + 2 * run.fontSize < top || baseline - 2 * run.fontSize > bottom) continue;
    cairo_set_font_size(cr, run.fontSize);
    for (std::size_t i = 0; i < run.text.size(); ++i) {
      const char c = run.text[i];
      if (c == ' ') continue;
      const std::string glyph = Cp437ToUtf8(std::string_view(&c, 1));
      cairo_text_extents_t extents;
      cairo_text_extents(cr, glyph.c_str(), &extents);
      const double cell = 72.0 * (run.x + static_cast<double>(i) * run.pitch);
      // Centred in its character cell, so that the pitch is the printer's whatever the font.
      cairo_move_to(cr, cell + (72.0 * run.pitch - extents.x_advance) / 2, baseline);
      cairo_show_text(cr, glyph.c_str());
    }
  }
  return cairo_status(cr) == CAIRO_STATUS_SUCCESS;
}

}  // namespace ovcurve
