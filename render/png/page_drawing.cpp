#include "render/png/page_drawing.h"

#include <bit>
#include <cmath>
#include <memory>

#include "render/console_glyph.h"
#include "render/dot_grid.h"
#include "render/png/cairo_handles.h"

namespace ovcurve {
namespace {

// The page's dots as a one-bit mask, one pixel per grid cell.
Surface DotMask(const Page& page) {
  const DotGridSize size = DotGridSizeOf(page);
  Surface mask(cairo_image_surface_create(CAIRO_FORMAT_A1, size.width, size.height));
  if (cairo_surface_status(mask.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
  cairo_surface_flush(mask.get());
  unsigned char* data = cairo_image_surface_get_data(mask.get());
  const int stride = cairo_image_surface_get_stride(mask.get());
  ForEachDotCell(page, size, [&](int x, int y) {
    auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
    // cairo packs A1 pixels into 32-bit words in the machine's own bit order.
    const std::uint32_t bit =
        std::endian::native == std::endian::little ? (1u << (x & 31)) : (0x80000000u >> (x & 31));
    row[x >> 5] |= bit;
  });
  cairo_surface_mark_dirty(mask.get());
  return mask;
}

}  // namespace

bool DrawPage(cairo_t* cr, const Page& page, double pixelsPerPoint) {
  if (page.HasDots()) {
    Surface mask = DotMask(page);
    if (!mask) return false;
    const double sx = 72.0 * page.gridX / page.unitsX;
    const double sy = 72.0 * page.gridY / page.unitsY;
    cairo_save(cr);
    cairo_scale(cr, sx, sy);
    Pattern pattern(cairo_pattern_create_for_surface(mask.get()));
    // Each dot stays a sharp rectangle unless the target is coarser than the dots.
    const bool coarser = pixelsPerPoint * sx < 1 || pixelsPerPoint * sy < 1;
    cairo_pattern_set_filter(pattern.get(), coarser ? CAIRO_FILTER_GOOD : CAIRO_FILTER_NEAREST);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_mask(cr, pattern.get());
    cairo_restore(cr);
  }
  return cairo_status(cr) == CAIRO_STATUS_SUCCESS;
}

void InkText(const Page& page, double dpi, unsigned char* pixels, int stride, int width, int top,
             int rows) {
  const double pixelsPerPoint = dpi / 72.0;
  const auto pixel = [pixelsPerPoint](double points, int low, int high) {
    const double p = std::nearbyint(points * pixelsPerPoint);
    return p < low ? low : p > high ? high : static_cast<int>(p);
  };
  for (const auto& run : page.text) {
    // A glyph reaches less than a font size above or below its baseline.
    const double baseline = 72.0 * run.baseline * pixelsPerPoint;
    const double reach = run.fontSize * pixelsPerPoint;
    if (baseline + reach < top || baseline - reach > top + rows) continue;
    for (std::size_t i = 0; i < run.text.size(); ++i)
      ForEachGlyphRectangle(run, i, [&](const GlyphRectangle& r) {
        const int x0 = pixel(r.x, 0, width), x1 = pixel(r.x + r.width, 0, width);
        const int y0 = pixel(r.y, top, top + rows), y1 = pixel(r.y + r.height, top, top + rows);
        for (int y = y0; y < y1; ++y) {
          auto* row = reinterpret_cast<std::uint32_t*>(
              pixels + static_cast<std::ptrdiff_t>(y - top) * stride);
          std::fill(row + x0, row + x1, 0u);  // black (RGB24 leaves the top byte unused)
        }
      });
  }
}

}  // namespace ovcurve
