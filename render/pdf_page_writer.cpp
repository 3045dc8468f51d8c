// Pages to PDF through libhpdf. Text is set in the standard PDF font Courier, which every PDF
// reader has built in: nothing is looked up on this machine, its glyphs are 600/1000 em wide
// (at 12 points exactly 10 characters per inch, the printers' pitch), and the same pages give
// the same bytes wherever they are written. The dots of each sheet go in as one 1-bit image
// mask on the sheet's dot grid, compressed as the sheet comes, so that the document held until
// it is written is about the size of the file.
#include <hpdf.h>
#include <hpdf_doc.h>
#include <hpdf_objects.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/code_page_437.h"
#include "render/bit_runs.h"
#include "render/console_glyph.h"
#include "render/dot_grid.h"
#include "render/page_writer.h"
#include "render/printer_limits.h"

namespace ovcurve {
namespace {

// Courier's advance: 600 units of the 1000-unit em.
constexpr double kCourierAdvance = 0.6;
// Bytes taken from zlib, and from libhpdf to the file, at a time.
constexpr std::size_t kChunkBytes = 64 * 1024;

struct DocDeleter {
  void operator()(HPDF_Doc d) const { HPDF_Free(d); }
};
using Doc = std::unique_ptr<std::remove_pointer_t<HPDF_Doc>, DocDeleter>;

// libhpdf reports failures through this handler; the first one is kept for the message.
void NoteError(HPDF_STATUS error, HPDF_STATUS detail, void* data) {
  auto* first = static_cast<HPDF_STATUS*>(data);
  if (*first == 0) *first = error ? error : detail;
}

// The WinAnsi byte (the standard fonts' Latin text encoding) of a code page 437 character,
// or 0 where Courier has no such glyph.
unsigned char WinAnsi(std::uint8_t cp437) {
  const char32_t u = Cp437ToUnicode(cp437);
  if (u >= 0x20 && u < 0x7F) return static_cast<unsigned char>(u);
  if (u >= 0xA1 && u <= 0xFF) return static_cast<unsigned char>(u);
  switch (u) {
    case 0x0192: return 0x83;  // florin
    case 0x2022: return 0x95;  // bullet
    default: return 0;
  }
}

// The creation date: SOURCE_DATE_EPOCH when the build or the caller sets it, otherwise none,
// so that the same pages give the same file.
void SetCreationDate(HPDF_Doc pdf) {
  const char* epoch = std::getenv("SOURCE_DATE_EPOCH");
  if (!epoch || !*epoch) return;
  char* end = nullptr;
  const long long seconds = std::strtoll(epoch, &end, 10);
  if (*end != '\0' || seconds < 0) return;
  const std::time_t t = static_cast<std::time_t>(seconds);
  std::tm utc{};
  if (!gmtime_r(&t, &utc)) return;
  HPDF_Date date{};
  date.year = utc.tm_year + 1900;
  date.month = utc.tm_mon + 1;
  date.day = utc.tm_mday;
  date.hour = utc.tm_hour;
  date.minutes = utc.tm_min;
  date.seconds = utc.tm_sec;
  date.ind = 'Z';
  HPDF_SetInfoDateAttr(pdf, HPDF_INFO_CREATION_DATE, date);
}

// libhpdf writes a stream's /Filter only for the filters it applies itself; the mask's data
// is deflated already, and says so here.
HPDF_STATUS WriteFlateFilter(HPDF_Dict, HPDF_Stream stream) {
  return HPDF_Stream_WriteStr(stream, "/Filter /FlateDecode\012");
}

// Clears the pixels [x0, x1) of a mask row, the first pixel in the top bit of byte 0.
void ClearPixels(Bytef* line, std::size_t x0, std::size_t x1) {
  if (x1 <= x0) return;
  const std::size_t first = x0 / 8, last = (x1 - 1) / 8;
  const auto from = [](std::size_t x) { return static_cast<Bytef>(0xFFu >> (x % 8)); };
  const auto upTo = [](std::size_t x) { return static_cast<Bytef>(0xFF00u >> ((x - 1) % 8 + 1)); };
  if (first == last) {
    line[first] &= static_cast<Bytef>(~(from(x0) & upTo(x1)));
    return;
  }
  line[first] &= static_cast<Bytef>(~from(x0));
  std::memset(line + first + 1, 0, last - first - 1);
  line[last] &= static_cast<Bytef>(~upTo(x1));
}

// The sheet's dots as a 1-bit mask over the whole sheet, a pixel per grid cell (1 bits show
// the sheet, 0 bits are ink), deflated onto `out`. The mask is made and deflated a few rows
// at a time, as zlib gives the same stream however its input is cut, so that no page-sized
// buffer is filled first; a cell is ink when the page unit at its top left corner is, which
// for a run of inked units is every cell whose corner falls inside it.
bool DeflatedDotMask(const Page& page, const DotGridSize& size, std::string& out) {
  const DotBitmap& dots = page.dots;
  const std::size_t stride = (static_cast<std::size_t>(size.width) + 7) / 8;
  const std::size_t gridX = static_cast<std::size_t>(page.gridX);
  const std::size_t cells = static_cast<std::size_t>(size.width);
  // Whole rows of the mask at a time, at least one.
  const std::size_t rowsAtOnce = std::max<std::size_t>(1, kChunkBytes / stride);
  std::vector<Bytef> rows(stride * rowsAtOnce);
  std::vector<Bytef> chunk(kChunkBytes);
  z_stream z{};
  if (deflateInit(&z, Z_DEFAULT_COMPRESSION) != Z_OK) return false;
  // Deflates what is in `rows`, all of it through to the end of the stream when `flush`
  // is Z_FINISH.
  const auto deflateRows = [&](std::size_t bytes, int flush) {
    z.next_in = rows.data();
    z.avail_in = static_cast<uInt>(bytes);
    int status = Z_OK;
    do {
      z.next_out = chunk.data();
      z.avail_out = static_cast<uInt>(chunk.size());
      status = deflate(&z, flush);
      out.append(reinterpret_cast<const char*>(chunk.data()), chunk.size() - z.avail_out);
      if (status == Z_BUF_ERROR && z.avail_out == chunk.size()) return false;  // no progress
      if (status != Z_OK && status != Z_BUF_ERROR) return status == Z_STREAM_END;
    } while (z.avail_out == 0 || (flush == Z_FINISH));
    return true;
  };
  bool ok = true;
  std::size_t held = 0;  // rows in `rows`
  for (int y = 0; y < size.height && ok; ++y) {
    Bytef* line = rows.data() + held * stride;
    std::memset(line, 0xFF, stride);
    const int sy = y * page.gridY;
    const std::uint64_t* words = sy < dots.Height() ? dots.RowWords(sy) : nullptr;
    if (words)
      ForEachBitmapRun(words, static_cast<std::size_t>(dots.Width()),
                       [&](std::size_t start, std::size_t end) {
                         const std::size_t x0 = (start + gridX - 1) / gridX;
                         const std::size_t x1 = std::min((end + gridX - 1) / gridX, cells);
                         ClearPixels(line, x0, x1);
                       });
    if (++held == rowsAtOnce) {
      ok = deflateRows(held * stride, Z_NO_FLUSH);
      held = 0;
    }
  }
  ok = ok && deflateRows(held * stride, Z_FINISH);
  deflateEnd(&z);
  return ok;
}

// The deflated mask drawn over the whole sheet.
bool DrawDots(HPDF_Doc pdf, HPDF_Page out, const Page& page, const DotGridSize& size,
              const std::string& mask, double heightPt) {
  HPDF_Dict image = HPDF_DictStream_New(pdf->mmgr, pdf->xref);
  if (!image) return false;
  image->header.obj_class |= HPDF_OSUBCLASS_XOBJECT;
  image->write_fn = WriteFlateFilter;
  // A stencil, as the printer's ink is: the zero bits paint in the fill colour (black) and
  // the rest of the sheet shows through.
  if (HPDF_Dict_AddName(image, "Type", "XObject") != HPDF_OK ||
      HPDF_Dict_AddName(image, "Subtype", "Image") != HPDF_OK ||
      HPDF_Dict_AddNumber(image, "Width", size.width) != HPDF_OK ||
      HPDF_Dict_AddNumber(image, "Height", size.height) != HPDF_OK ||
      HPDF_Dict_AddNumber(image, "BitsPerComponent", 1) != HPDF_OK ||
      HPDF_Dict_AddBoolean(image, "ImageMask", HPDF_TRUE) != HPDF_OK ||
      HPDF_Stream_Write(image->stream, reinterpret_cast<const HPDF_BYTE*>(mask.data()),
                        static_cast<HPDF_UINT>(mask.size())) != HPDF_OK)
    return false;
  const double w = 72.0 * page.gridX / page.unitsX * size.width;
  const double h = 72.0 * page.gridY / page.unitsY * size.height;
  return HPDF_Page_DrawImage(out, image, 0, static_cast<HPDF_REAL>(heightPt - h),
                             static_cast<HPDF_REAL>(w), static_cast<HPDF_REAL>(h)) == HPDF_OK;
}

void DrawText(HPDF_Page out, HPDF_Font courier, const Page& page, double heightPt) {
  std::vector<GlyphRectangle> missing;  // characters Courier lacks, drawn from the VGA font
  for (const auto& run : page.text) {
    std::string text(run.text.size(), ' ');
    for (std::size_t i = 0; i < run.text.size(); ++i) {
      const unsigned char c = WinAnsi(static_cast<std::uint8_t>(run.text[i]));
      if (c) {
        text[i] = static_cast<char>(c);
      } else {
        ForEachGlyphRectangle(run, i,
                              [&missing](const GlyphRectangle& r) { missing.push_back(r); });
      }
    }
    if (text.find_first_not_of(' ') == std::string::npos) continue;
    // Courier's advance is the pitch itself at 12 points and 10 characters per inch; any
    // other pitch stretches the glyphs to it.
    const double scaling = 100.0 * 72.0 * run.pitch / (kCourierAdvance * run.fontSize);
    HPDF_Page_BeginText(out);
    HPDF_Page_SetFontAndSize(out, courier, static_cast<HPDF_REAL>(run.fontSize));
    HPDF_Page_SetHorizontalScalling(out, static_cast<HPDF_REAL>(scaling));
    HPDF_Page_MoveTextPos(out, static_cast<HPDF_REAL>(72.0 * run.x),
                          static_cast<HPDF_REAL>(heightPt - 72.0 * run.baseline));
    HPDF_Page_ShowText(out, text.c_str());
    HPDF_Page_EndText(out);
  }
  if (missing.empty()) return;
  for (const GlyphRectangle& r : missing)
    HPDF_Page_Rectangle(out, static_cast<HPDF_REAL>(r.x),
                        static_cast<HPDF_REAL>(heightPt - r.y - r.height),
                        static_cast<HPDF_REAL>(r.width), static_cast<HPDF_REAL>(r.height));
  HPDF_Page_Fill(out);
}

}  // namespace

struct PdfPageWriter::Document {
  HPDF_STATUS error = 0;  // libhpdf's first error
  Doc doc;
  HPDF_Font courier = nullptr;
};

PdfPageWriter::PdfPageWriter(std::string path, std::string title)
    : path_(std::move(path)), title_(std::move(title)) {
  if (!file_.Open(path_)) Fail(file_.Problem());
}

PdfPageWriter::~PdfPageWriter() = default;

bool PdfPageWriter::Fail(const std::string& problem) {
  if (!failed_) problem_ = problem;
  failed_ = true;
  return false;
}

namespace {

std::string LibraryError(const std::string& path, HPDF_STATUS error) {
  char code[32];
  std::snprintf(code, sizeof code, "0x%04X", static_cast<unsigned>(error));
  return "cannot write " + path + " (PDF library error " + code + ")";
}

}  // namespace

bool PdfPageWriter::Add(Page&& page) {
  if (failed_) return false;
  if (!pdf_) {
    pdf_ = std::make_unique<Document>();
    pdf_->doc.reset(HPDF_New(NoteError, &pdf_->error));
    if (!pdf_->doc) return Fail("cannot write " + path_ + ": out of memory");
    HPDF_Doc doc = pdf_->doc.get();
    HPDF_SetCompressionMode(doc, HPDF_COMP_ALL);
    HPDF_SetInfoAttr(doc, HPDF_INFO_CREATOR, "ovcurve");
    HPDF_SetInfoAttr(doc, HPDF_INFO_PRODUCER, "ovcurve " OVCURVE_VERSION);
    if (!title_.empty()) HPDF_SetInfoAttr(doc, HPDF_INFO_TITLE, title_.c_str());
    SetCreationDate(doc);
    pdf_->courier = HPDF_GetFont(doc, "Courier", "WinAnsiEncoding");
  }
  const DotGridSize size = DotGridSizeOf(page);
  std::string mask;
  if (page.HasDots()) {
    if (!DeflatedDotMask(page, size, mask))
      return Fail("cannot write " + path_ + ": out of memory");
    dotBytes_ += mask.size();
    if (dotBytes_ > kMaxPdfDotBytes) {
      limit_ = "more than " + std::to_string(kMaxPdfDotBytes / (1024 * 1024)) +
               " MiB of compressed dots in the PDF; the rest was not printed";
      return false;
    }
  }
  HPDF_Doc doc = pdf_->doc.get();
  HPDF_Page out = pdf_->error ? nullptr : HPDF_AddPage(doc);
  if (out) {
    const double heightPt = 72.0 * page.height;
    HPDF_Page_SetWidth(out, static_cast<HPDF_REAL>(72.0 * page.width));
    HPDF_Page_SetHeight(out, static_cast<HPDF_REAL>(heightPt));
    if (!mask.empty() && !DrawDots(doc, out, page, size, mask, heightPt) && !pdf_->error)
      return Fail("cannot write " + path_ + ": out of memory");
    DrawText(out, pdf_->courier, page, heightPt);
  }
  if (pdf_->error) return Fail(LibraryError(path_, pdf_->error));
  return true;
}

bool PdfPageWriter::Finish(std::string& problem) {
  if (!failed_ && !pdf_) Add(Page());
  if (!failed_) {
    // The document into libhpdf's memory stream, and from there into the file.
    HPDF_Doc doc = pdf_->doc.get();
    if (HPDF_SaveToStream(doc) == HPDF_OK) {
      std::vector<HPDF_BYTE> chunk(kChunkBytes);
      HPDF_STATUS read = HPDF_OK;
      while (read == HPDF_OK && !file_.Failed()) {
        HPDF_UINT32 size = static_cast<HPDF_UINT32>(chunk.size());
        read = HPDF_ReadFromStream(doc, chunk.data(), &size);
        if (read == HPDF_OK || read == HPDF_STREAM_EOF)
          file_.Write({reinterpret_cast<const char*>(chunk.data()), size});
      }
      if (read != HPDF_STREAM_EOF && !pdf_->error) pdf_->error = read;
    }
    if (file_.Failed())
      Fail(file_.Problem());
    else if (pdf_->error)
      Fail(LibraryError(path_, pdf_->error));
    else if (!file_.Commit())
      Fail(file_.Problem());
  }
  pdf_.reset();
  if (failed_) {
    file_.Abandon();
    problem = problem_;
  }
  return !failed_;
}

}  // namespace ovcurve
