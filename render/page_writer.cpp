#include "render/page_writer.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <memory>
#include <numeric>

#include "platform/code_page_437.h"

namespace ovcurve {
namespace {

struct SurfaceDeleter {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextDeleter {
  void operator()(cairo_t* c) const { cairo_destroy(c); }
};
struct PatternDeleter {
  void operator()(cairo_pattern_t* p) const { cairo_pattern_destroy(p); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;
using Context = std::unique_ptr<cairo_t, ContextDeleter>;
using Pattern = std::unique_ptr<cairo_pattern_t, PatternDeleter>;

// The coarsest grid that still holds every dot edge, per axis, in page units.
struct Grid {
  int stepX = 1;
  int stepY = 1;
};

Grid DotGrid(const Page& page) {
  int gx = page.unitsX;
  int gy = page.unitsY;
  for (const auto& d : page.dots) {
    gx = std::gcd(gx, std::gcd(d.x, d.width));
    gy = std::gcd(gy, std::gcd(d.y, d.height));
  }
  return {gx > 0 ? gx : 1, gy > 0 ? gy : 1};
}

// The page's dots as a one-bit mask, one pixel per grid step.
Surface DotMask(const Page& page, const Grid& grid) {
  const int w = std::max(1, static_cast<int>(std::ceil(page.width * page.unitsX / grid.stepX)));
  const int h = std::max(1, static_cast<int>(std::ceil(page.height * page.unitsY / grid.stepY)));
  Surface mask(cairo_image_surface_create(CAIRO_FORMAT_A1, w, h));
  if (cairo_surface_status(mask.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
  cairo_surface_flush(mask.get());
  unsigned char* data = cairo_image_surface_get_data(mask.get());
  const int stride = cairo_image_surface_get_stride(mask.get());
  for (const auto& d : page.dots) {
    const int x0 = d.x / grid.stepX;
    const int y0 = d.y / grid.stepY;
    const int x1 = std::min(w, (d.x + d.width) / grid.stepX);
    const int y1 = std::min(h, (d.y + d.height) / grid.stepY);
    for (int y = y0; y < y1; ++y) {
      auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
      for (int x = x0; x < x1; ++x) {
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

// Draws the page with the context's units in points from the sheet's top left corner.
// `pixelsPerPoint` tells how finely the target samples the page (0 for a vector target).
bool DrawPage(cairo_t* cr, const Page& page, double pixelsPerPoint) {
  if (!page.dots.empty()) {
    const Grid grid = DotGrid(page);
    Surface mask = DotMask(page, grid);
    if (!mask) return false;
    const double sx = 72.0 * grid.stepX / page.unitsX;
    const double sy = 72.0 * grid.stepY / page.unitsY;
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
    cairo_set_font_size(cr, run.fontSize);
    for (std::size_t i = 0; i < run.text.size(); ++i) {
      const char c = run.text[i];
      if (c == ' ') continue;
      const std::string glyph = Cp437ToUtf8(std::string_view(&c, 1));
      cairo_text_extents_t extents;
      cairo_text_extents(cr, glyph.c_str(), &extents);
      const double cell = 72.0 * (run.x + static_cast<double>(i) * run.pitch);
      // Centred in its character cell, so that the pitch is the printer's whatever the font.
      cairo_move_to(cr, cell + (72.0 * run.pitch - extents.x_advance) / 2, 72.0 * run.baseline);
      cairo_show_text(cr, glyph.c_str());
    }
  }
  return cairo_status(cr) == CAIRO_STATUS_SUCCESS;
}

}  // namespace

double NaturalDpi(const Page& page) {
  if (page.dots.empty()) return 300;  // text alone: any resolution shows it; keep it modest
  const Grid grid = DotGrid(page);
  const int perInchX = page.unitsX / grid.stepX;
  const int perInchY = page.unitsY / grid.stepY;
  const int lcm = std::lcm(perInchX, perInchY);
  if (lcm <= 600) {
    int dpi = lcm;
    while (dpi < 300) dpi *= 2;
    return dpi;
  }
  return 600;
}

bool WritePdf(const std::vector<Page>& pages, const std::string& path, std::string& problem) {
  const Page blank;
  const std::vector<Page> one{blank};
  const auto& all = pages.empty() ? one : pages;
  Surface pdf(cairo_pdf_surface_create(path.c_str(), 72.0 * all[0].width, 72.0 * all[0].height));
  if (cairo_surface_status(pdf.get()) != CAIRO_STATUS_SUCCESS) {
    problem = std::string("cannot write ") + path + ": " +
              cairo_status_to_string(cairo_surface_status(pdf.get()));
    return false;
  }
  cairo_pdf_surface_set_metadata(pdf.get(), CAIRO_PDF_METADATA_CREATOR, "ovcurve");
  Context cr(cairo_create(pdf.get()));
  for (const auto& page : all) {
    cairo_pdf_surface_set_size(pdf.get(), 72.0 * page.width, 72.0 * page.height);
    if (!DrawPage(cr.get(), page, 0)) break;
    cairo_show_page(cr.get());
  }
  const cairo_status_t drawn = cairo_status(cr.get());
  cr.reset();
  cairo_surface_finish(pdf.get());
  const cairo_status_t status =
      drawn != CAIRO_STATUS_SUCCESS ? drawn : cairo_surface_status(pdf.get());
  if (status != CAIRO_STATUS_SUCCESS) {
    problem = std::string("cannot write ") + path + ": " + cairo_status_to_string(status);
    return false;
  }
  return true;
}

std::string PngPagePath(const std::string& path, std::size_t index, std::size_t count) {
  if (count <= 1) return path;
  const auto slash = path.find_last_of('/');
  auto dot = path.find_last_of('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) dot = path.size();
  return path.substr(0, dot) + "-page-" + std::to_string(index + 1) + path.substr(dot);
}

bool WritePngs(const std::vector<Page>& pages, const std::string& path, double dpi,
               std::vector<std::string>& written, std::string& problem) {
  const Page blank;
  const std::vector<Page> one{blank};
  const auto& all = pages.empty() ? one : pages;
  for (std::size_t i = 0; i < all.size(); ++i) {
    const Page& page = all[i];
    const double pageDpi = dpi > 0 ? dpi : NaturalDpi(page);
    const int w = std::max(1, static_cast<int>(std::lround(page.width * pageDpi)));
    const int h = std::max(1, static_cast<int>(std::lround(page.height * pageDpi)));
    Surface image(cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h));
    if (cairo_surface_status(image.get()) != CAIRO_STATUS_SUCCESS) {
      problem = "page " + std::to_string(i + 1) + " is too large for an image at this resolution";
      return false;
    }
    Context cr(cairo_create(image.get()));
    cairo_set_source_rgb(cr.get(), 1, 1, 1);
    cairo_paint(cr.get());
    cairo_scale(cr.get(), pageDpi / 72.0, pageDpi / 72.0);
    if (!DrawPage(cr.get(), page, pageDpi / 72.0)) {
      problem = "cannot draw page " + std::to_string(i + 1);
      return false;
    }
    cr.reset();
    const std::string name = PngPagePath(path, i, all.size());
    if (cairo_surface_write_to_png(image.get(), name.c_str()) != CAIRO_STATUS_SUCCESS) {
      problem = "cannot write " + name;
      return false;
    }
    written.push_back(name);
  }
  return true;
}

}  // namespace ovcurve

#if defined(__SANITIZE_ADDRESS__)
// Fontconfig, under cairo's font selection, keeps its caches until the process ends; they are
// not leaks of ours.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }
#endif
