#include "render/page_writer.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <numeric>

#include "render/cairo_handles.h"
#include "render/page_drawing.h"
#include "render/path_parts.h"
#include "render/png_rows.h"
#include "render/printer_limits.h"

namespace ovcurve {
namespace {

// A page of up to this many bytes of pixels is drawn whole (a letter sheet at 300 dpi);
// a larger one strip by strip, so that only a strip of it is ever held as pixels.
constexpr long long kWholePageBytes = 40LL * 1024 * 1024;
// Pixel rows of a strip (7 MiB at 600 dpi on the widest sheet).
constexpr int kStripRows = 256;

cairo_status_t ToFile(void* closure, const unsigned char* data, unsigned int length) {
  auto* file = static_cast<OutputFile*>(closure);
  return file->Write({reinterpret_cast<const char*>(data), length}) ? CAIRO_STATUS_SUCCESS
                                                                     : CAIRO_STATUS_WRITE_ERROR;
}

bool ToString(void* closure, const unsigned char* data, std::size_t size) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), size);
  return true;
}

bool ToOutput(void* closure, const unsigned char* data, std::size_t size) {
  return static_cast<OutputFile*>(closure)->Write({reinterpret_cast<const char*>(data), size});
}

}  // namespace

bool EncodePng(const Page& page, std::size_t index, double dpi, std::string& png,
               std::string& problem) {
  return EncodePng(page, index, dpi, ToString, &png, problem);
}

bool EncodePng(const Page& page, std::size_t index, double dpi, PngRows::WriteFn write,
               void* closure, std::string& problem) {
  const std::string number = std::to_string(index + 1);
  const int w = std::max(1, static_cast<int>(std::lround(page.width * dpi)));
  const int h = std::max(1, static_cast<int>(std::lround(page.height * dpi)));
  // Rows drawn above each strip and thrown away, so that every glyph reaching into the strip
  // lies wholly on it. The strip's offset from the page is kept a multiple of the strip
  // height, where cairo places glyphs on the pixels it gives them on the whole page (the
  // program's printouts come out byte for byte as drawn whole; a glyph of other text may
  // land a pixel off).
  double fontSize = 0;
  for (const auto& run : page.text) fontSize = std::max(fontSize, run.fontSize);
  const int reach = static_cast<int>(std::ceil(2 * fontSize * dpi / 72));
  const bool whole = 4LL * w * h <= kWholePageBytes;
  const int margin = whole ? 0 : (reach + kStripRows - 1) / kStripRows * kStripRows;
  const int stripRows = whole ? h : std::min(h, kStripRows);
  Surface strip(cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, margin + stripRows));
  if (cairo_surface_status(strip.get()) != CAIRO_STATUS_SUCCESS) {
    problem = "page " + number + " is too large for an image at this resolution";
    return false;
  }
  PngRows rows(w, h, write, closure);
  const int stride = cairo_image_surface_get_stride(strip.get());
  for (int top = 0; top < h; top += stripRows) {
    Context cr(cairo_create(strip.get()));
    cairo_set_source_rgb(cr.get(), 1, 1, 1);
    cairo_paint(cr.get());
    cairo_translate(cr.get(), 0, margin - top);
    cairo_scale(cr.get(), dpi / 72.0, dpi / 72.0);
    const int count = std::min(stripRows, h - top);
    if (!DrawPage(cr.get(), page, dpi / 72.0, top * 72.0 / dpi, (top + count) * 72.0 / dpi)) {
      problem = "cannot draw page " + number;
      return false;
    }
    cr.reset();
    cairo_surface_flush(strip.get());
    const unsigned char* data = cairo_image_surface_get_data(strip.get());
    for (int y = margin; y < margin + count; ++y) {
      const auto* pixels =
          reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
      if (!rows.Row(pixels)) {
        problem = rows.Problem();
        return false;
      }
    }
  }
  if (!rows.End()) {
    problem = rows.Problem();
    return false;
  }
  return true;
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

struct PdfPageWriter::Cairo {
  Surface pdf;
  Context cr;
};

PdfPageWriter::PdfPageWriter(std::string path) : path_(std::move(path)) {
  if (!file_.Open(path_)) {
    failed_ = true;
    problem_ = file_.Problem();
  }
}

PdfPageWriter::~PdfPageWriter() = default;

bool PdfPageWriter::Add(Page&& page) {
  if (failed_) return false;
  if (!cairo_) {
    cairo_ = std::make_unique<Cairo>();
    cairo_->pdf.reset(cairo_pdf_surface_create_for_stream(ToFile, &file_, 72.0 * page.width,
                                                          72.0 * page.height));
    cairo_pdf_surface_set_metadata(cairo_->pdf.get(), CAIRO_PDF_METADATA_CREATOR, "ovcurve");
    cairo_->cr.reset(cairo_create(cairo_->pdf.get()));
  }
  cairo_pdf_surface_set_size(cairo_->pdf.get(), 72.0 * page.width, 72.0 * page.height);
  if (DrawPage(cairo_->cr.get(), page, 0)) cairo_show_page(cairo_->cr.get());
  const cairo_status_t status = cairo_status(cairo_->cr.get());
  if (status != CAIRO_STATUS_SUCCESS || file_.Failed()) {
    failed_ = true;
    problem_ = file_.Failed() ? file_.Problem()
                              : "cannot write " + path_ + ": " + cairo_status_to_string(status);
  }
  return !failed_;
}

bool PdfPageWriter::Finish(std::string& problem) {
  if (!failed_ && !cairo_) Add(Page());
  if (!failed_) {
    cairo_->cr.reset();
    cairo_surface_finish(cairo_->pdf.get());
    const cairo_status_t status = cairo_surface_status(cairo_->pdf.get());
    if (file_.Failed() || status != CAIRO_STATUS_SUCCESS || !file_.Commit()) {
      failed_ = true;
      problem_ = file_.Failed() ? file_.Problem()
                                : "cannot write " + path_ + ": " + cairo_status_to_string(status);
    }
  }
  cairo_.reset();
  if (failed_) {
    file_.Abandon();
    problem = problem_;
  }
  return !failed_;
}

std::string PngPagePath(const std::string& path, std::size_t index, std::size_t count) {
  if (count <= 1) return path;
  const PathParts parts = SplitExtension(path);
  return parts.stem + "-page-" + std::to_string(index + 1) + parts.extension;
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
    if (!EncodePng(page, index, dpi, blankPng_, problem)) blankPng_.clear();
    blankWidth_ = blankPng_.empty() ? 0 : w;
    blankHeight_ = blankPng_.empty() ? 0 : h;
  }
  const bool encoded = opened && (blank ? !blankPng_.empty() && file->Write(blankPng_)
                                        : EncodePng(page, index, dpi, ToOutput, file.get(), problem));
  if (!encoded || !file->Close()) {
    failed_ = true;
    problem_ = file->Failed() || problem.empty() ? file->Problem() : problem;
    return false;
  }
  files_.push_back(std::move(file));
  return true;
}

bool PngPageWriter::Finish(std::vector<std::string>& written, std::string& problem) {
  if (!failed_ && files_.empty()) Add(Page());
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
  if (failed_) problem = problem_;
  return !failed_;
}

bool WritePdf(const std::vector<Page>& pages, const std::string& path, std::string& problem) {
  PdfPageWriter writer(path);
  for (const Page& page : pages) {
    Page copy = page;
    if (!writer.Add(std::move(copy))) break;
  }
  return writer.Finish(problem);
}

bool WritePngs(const std::vector<Page>& pages, const std::string& path, double dpi,
               std::vector<std::string>& written, std::string& problem) {
  PngPageWriter writer(path, dpi);
  for (const Page& page : pages) {
    Page copy = page;
    if (!writer.Add(std::move(copy))) break;
  }
  return writer.Finish(written, problem);
}

}  // namespace ovcurve

// gcc tells of AddressSanitizer by a macro, clang by a feature test.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define OVCURVE_ADDRESS_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(OVCURVE_ADDRESS_SANITIZER)
// Fontconfig, under cairo's font selection, keeps its caches until the process ends; they are
// not leaks of ours.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }
#endif
