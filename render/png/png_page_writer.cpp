// Pages to PNG through cairo, a strip of pixel rows at a time. This is the code of
// libovcurve_png.so, loaded only when a PNG is asked for.
#include "render/png/png_page_writer.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <numeric>

#include "render/path_parts.h"
#include "render/png/cairo_handles.h"
#include "render/png/earlier_pages.h"
#include "render/png/page_drawing.h"
#include "render/png/png_rows.h"
#include "render/printer_limits.h"

namespace ovcurve {
namespace {

// A page of up to this many bytes of pixels is drawn whole (a letter sheet at 300 dpi);
// a larger one strip by strip, so that only a strip of it is ever held as pixels.
constexpr long long kWholePageBytes = 40LL * 1024 * 1024;
// Pixel rows of a strip (7 MiB at 600 dpi on the widest sheet).
constexpr int kStripRows = 256;

bool ToString(void* closure, const unsigned char* data, std::size_t size) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), size);
  return true;
}

bool ToOutput(void* closure, const unsigned char* data, std::size_t size) {
  return static_cast<OutputFile*>(closure)->Write({reinterpret_cast<const char*>(data), size});
}

}  // namespace

ErrorOr<void> EncodePng(const Page& page, std::size_t index, double dpi, std::string& png) {
  return EncodePng(page, index, dpi, ToString, &png);
}

ErrorOr<void> EncodePng(const Page& page, std::size_t index, double dpi, PngRows::WriteFn write,
                        void* closure) {
  const std::string number = std::to_string(index + 1);
  const int w = std::max(1, static_cast<int>(std::lround(page.width * dpi)));
  const int h = std::max(1, static_cast<int>(std::lround(page.height * dpi)));
  const bool whole = 4LL * w * h <= kWholePageBytes;
  const int stripRows = whole ? h : std::min(h, kStripRows);
  Surface strip(cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, stripRows));
  if (cairo_surface_status(strip.get()) != CAIRO_STATUS_SUCCESS) {
    return Failure("page " + number + " is too large for an image at this resolution");
  }
  PngRows rows(w, h, dpi, write, closure);
  const int stride = cairo_image_surface_get_stride(strip.get());
  for (int top = 0; top < h; top += stripRows) {
    Context cr(cairo_create(strip.get()));
    cairo_set_source_rgb(cr.get(), 1, 1, 1);
    cairo_paint(cr.get());
    cairo_translate(cr.get(), 0, -top);
    cairo_scale(cr.get(), dpi / 72.0, dpi / 72.0);
    const int count = std::min(stripRows, h - top);
    if (!DrawPage(cr.get(), page, dpi / 72.0)) {
      return Failure("cannot draw page " + number);
    }
    cr.reset();
    cairo_surface_flush(strip.get());
    unsigned char* data = cairo_image_surface_get_data(strip.get());
    InkText(page, dpi, data, stride, w, top, count);
    for (int y = 0; y < count; ++y) {
      const auto* pixels =
          reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
      if (!rows.Row(pixels)) {
        return Failure(rows.Problem());
      }
    }
  }
  if (!rows.End()) {
    return Failure(rows.Problem());
  }
  return {};
}

std::string PngPagePath(const std::string& path, std::size_t index, std::size_t count) {
  if (count <= 1) return path;
  const PathParts parts = SplitExtension(path);
  return parts.stem + "-page-" + std::to_string(index + 1) + parts.extension;
}

double NaturalDpi(const Page& page) {
  if (!page.HasDots()) return 300;  // text alone: any resolution shows it; keep it modest
  const int perInchX = page.unitsX / page.gridX;
  const int perInchY = page.unitsY / page.gridY;
  const int lcm = std::lcm(perInchX, perInchY);
  if (lcm <= 600) {
    int dpi = lcm;
    while (dpi < 300) dpi *= 2;
    return dpi;
  }
  return 600;
}

bool PngPageWriter::Add(Page&& page) {
  if (failed_) return false;
  const std::size_t index = files_.size();
  // A second sheet gives the first its page number too.
  if (index == 1 && !files_[0]->Retarget(PngPagePath(path_, 0, 2))) {
    failed_ = true;
    problem_ = files_[0]->Problem();
    return false;
  }
  const double dpi = dpi_ > 0 ? dpi_ : NaturalDpi(page);
  const int w = std::max(1, static_cast<int>(std::lround(page.width * dpi)));
  const int h = std::max(1, static_cast<int>(std::lround(page.height * dpi)));
  const bool blank = !page.HasDots() && page.text.empty();
  const bool repeat = blank && w == blankWidth_ && h == blankHeight_;
  if (!repeat) {
    pixels_ += static_cast<std::uint64_t>(w) * static_cast<std::uint64_t>(h);
    if (pixels_ > kMaxPngPixels) {
      limit_ = "more than " + std::to_string(kMaxPngPixels / 1'000'000) +
               " million pixels of PNG pages; the rest was not printed";
      return false;
    }
  }
  auto file = std::make_unique<OutputFile>();
  std::string problem;
  const bool opened = file->Open(PngPagePath(path_, index, index + 1));
  if (opened && blank && !repeat) {
    blankPng_.clear();
    if (auto made = EncodePng(page, index, dpi, blankPng_); !made) {
      problem = made.Reason();
      blankPng_.clear();
    }
    blankWidth_ = blankPng_.empty() ? 0 : w;
    blankHeight_ = blankPng_.empty() ? 0 : h;
  }
  bool encoded = false;
  if (opened && blank) {
    encoded = !blankPng_.empty() && file->Write(blankPng_);
  } else if (opened) {
    auto made = EncodePng(page, index, dpi, ToOutput, file.get());
    if (!made) problem = made.Reason();
    encoded = made.HasValue();
  }
  if (!encoded || !file->Close()) {
    failed_ = true;
    problem_ = file->Failed() || problem.empty() ? file->Problem() : problem;
    return false;
  }
  files_.push_back(std::move(file));
  return true;
}

ErrorOr<std::vector<std::string>> PngPageWriter::Finish() {
  if (!failed_ && files_.empty()) Add(Page());
  std::vector<std::string> written;
  for (auto& file : files_) {
    if (failed_) break;
    if (!file->Commit()) {
      failed_ = true;
      problem_ = file->Problem();
    } else {
      written.push_back(file->Path());
    }
  }
  files_.clear();
  if (failed_) return Failure(problem_);
  // The set written replaces the one before it: its pages beyond these go.
  if (auto removed = RemoveEarlierPages(path_, written.size()); !removed)
    return Failure(removed.Reason());
  return written;
}

}  // namespace ovcurve
