// Pages to PDF through libhpdf. Text is set in the standard PDF font Courier, which every PDF
// reader has built in: nothing is looked up on this machine, its glyphs are 600/1000 em wide
// (at 12 points exactly 10 characters per inch, the printers' pitch), and the same pages give
// the same bytes wherever they are written. The dots of each sheet go in as one 1-bit image
// mask on the sheet's dot grid, compressed as the sheet comes. The data of every page's
// streams goes to a scratch file as the page ends (render/pdf_stream_store.h), and the
// document is written from libhpdf straight into the output file, so that a PDF of any length
// is made in the memory of one page.
#include <hpdf.h>
#include <hpdf_doc.h>
#include <hpdf_objects.h>
#include <hpdf_streams.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <type_traits>

#include "glyphs/code_page_437.h"
#include "render/console_glyph.h"
#include "render/dot_grid.h"
#include "render/page_writer.h"
#include "render/pdf_document.h"
#include "render/pdf_dot_mask.h"
#include "render/pdf_page_content.h"
#include "render/pdf_stream_store.h"
#include "render/printer_limits.h"

namespace ovcurve {
namespace {

// Courier's advance: 600 units of the 1000-unit em.
constexpr double kCourierAdvance = 0.6;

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

// libhpdf writes a stream's /Filter only for the filters it applies itself; the mask's data
// is encoded already, and says so here.
HPDF_STATUS WriteMaskFilters(HPDF_Dict, HPDF_Stream stream) {
  const std::string entry = std::string("/Filter ") + kDotMaskFilters + "\012";
  return HPDF_Stream_WriteStr(stream, entry.c_str());
}

// The encoded mask drawn over the whole sheet.
bool DrawDots(HPDF_Doc pdf, HPDF_Page out, const Page& page, const DotGridSize& size,
              const std::string& mask, PdfStreamStore& store, double heightPt) {
  HPDF_Dict image = HPDF_DictStream_New(pdf->mmgr, pdf->xref);
  if (!image) return false;
  image->header.obj_class |= HPDF_OSUBCLASS_XOBJECT;
  image->write_fn = WriteMaskFilters;
  // A stencil, as the printer's ink is: the zero bits paint in the fill colour (black) and
  // the rest of the sheet shows through.
  if (HPDF_Dict_AddName(image, "Type", "XObject") != HPDF_OK ||
      HPDF_Dict_AddName(image, "Subtype", "Image") != HPDF_OK ||
      HPDF_Dict_AddNumber(image, "Width", size.width) != HPDF_OK ||
      HPDF_Dict_AddNumber(image, "Height", size.height) != HPDF_OK ||
      HPDF_Dict_AddNumber(image, "BitsPerComponent", 1) != HPDF_OK ||
      HPDF_Dict_AddBoolean(image, "ImageMask", HPDF_TRUE) != HPDF_OK || !store.Append(mask))
    return false;
  HPDF_Stream stored = store.EndPiece(pdf->mmgr);
  if (!stored) return false;
  HPDF_Stream_Free(image->stream);
  image->stream = stored;
  const double w = 72.0 * page.gridX / page.unitsX * size.width;
  const double h = 72.0 * page.gridY / page.unitsY * size.height;
  return HPDF_Page_DrawImage(out, image, 0, static_cast<HPDF_REAL>(heightPt - h),
                             static_cast<HPDF_REAL>(w), static_cast<HPDF_REAL>(h)) == HPDF_OK;
}

// Courier's bytes for the run's characters, blanks where Courier has no glyph.
std::string CourierText(const TextRun& run) {
  std::string text(run.text.size(), ' ');
  for (std::size_t i = 0; i < run.text.size(); ++i) {
    const unsigned char c = WinAnsi(static_cast<std::uint8_t>(run.text[i]));
    if (c) text[i] = static_cast<char>(c);
  }
  return text;
}

// The runs in Courier, then the characters Courier lacks drawn from the VGA font as one
// filled path, each piece of content going to `content` as it is drawn. False when the
// content could not be kept.
bool DrawText(HPDF_Page out, HPDF_Font courier, const Page& page, double heightPt,
              PdfPageContent& content) {
  for (const auto& run : page.text) {
    const std::string text = CourierText(run);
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
    if (!content.Drain()) return false;
  }
  bool drawn = false;  // a rectangle of a missing character: the path to fill
  for (const auto& run : page.text) {
    for (std::size_t i = 0; i < run.text.size(); ++i) {
      if (WinAnsi(static_cast<std::uint8_t>(run.text[i]))) continue;
      ForEachGlyphRectangle(run, i, [&](const GlyphRectangle& r) {
        drawn = true;
        HPDF_Page_Rectangle(out, static_cast<HPDF_REAL>(r.x),
                            static_cast<HPDF_REAL>(heightPt - r.y - r.height),
                            static_cast<HPDF_REAL>(r.width), static_cast<HPDF_REAL>(r.height));
      });
      if (!content.Drain()) return false;
    }
  }
  if (drawn) HPDF_Page_Fill(out);
  return true;
}

}  // namespace

struct PdfPageWriter::Document {
  HPDF_STATUS error = 0;  // libhpdf's first error
  Doc doc;
  HPDF_Font courier = nullptr;
  PdfStreamStore store;
};

PdfPageWriter::PdfPageWriter(std::string path, std::string title, std::uint64_t contentBytes)
    : path_(std::move(path)), title_(std::move(title)), contentBytes_(contentBytes) {
  if (!file_.Open(path_)) Fail(file_.Problem());
}

PdfPageWriter::~PdfPageWriter() = default;

bool PdfPageWriter::Fail(const std::string& problem) {
  if (!failed_) problem_ = problem;
  failed_ = true;
  return false;
}

namespace {

// "256 MiB", or the bytes themselves for a bound that is no whole number of MiB.
std::string BytesText(std::uint64_t bytes) {
  constexpr std::uint64_t kMiB = 1024 * 1024;
  if (bytes % kMiB == 0) return std::to_string(bytes / kMiB) + " MiB";
  return std::to_string(bytes) + " bytes";
}

std::string LibraryError(const std::string& path, HPDF_STATUS error) {
  char code[32];
  std::snprintf(code, sizeof code, "0x%04X", static_cast<unsigned>(error));
  return "cannot write " + path + " (PDF library error " + code + ")";
}

}  // namespace

bool PdfPageWriter::Add(Page&& page) { return Add(static_cast<const Page&>(page)); }

bool PdfPageWriter::Add(const Page& page) {
  if (failed_) return false;
  if (!pdf_) {
    pdf_ = std::make_unique<Document>();
    if (auto opened = pdf_->store.Open(path_); !opened)
      return Fail("cannot write " + path_ + ": " + opened.Reason());
    pdf_->doc.reset(HPDF_New(NoteError, &pdf_->error));
    if (!pdf_->doc) return Fail("cannot write " + path_ + ": out of memory");
    HPDF_Doc doc = pdf_->doc.get();
    HPDF_SetCompressionMode(doc, HPDF_COMP_ALL);
    SetDocumentInfo(doc, title_);
    pdf_->courier = HPDF_GetFont(doc, "Courier", "WinAnsiEncoding");
  }
  PdfStreamStore& store = pdf_->store;
  const std::string limit = "more than " + BytesText(contentBytes_) +
                            " of compressed page content in the PDF; the rest was not printed";
  // A page of text is measured once it is drawn, and the pages after it are refused.
  if (store.Bytes() >= contentBytes_) {
    limit_ = limit;
    return false;
  }
  const DotGridSize size = DotGridSizeOf(page);
  std::string mask;
  if (page.HasDots()) {
    if (!EncodeDotMask(page, size, mask)) return Fail("cannot write " + path_ + ": out of memory");
    if (store.Bytes() + mask.size() > contentBytes_) {
      limit_ = limit;
      return false;
    }
  }
  HPDF_Doc doc = pdf_->doc.get();
  HPDF_Page out = pdf_->error ? nullptr : HPDF_AddPage(doc);
  if (out) {
    const double heightPt = 72.0 * page.height;
    HPDF_Page_SetWidth(out, static_cast<HPDF_REAL>(72.0 * page.width));
    HPDF_Page_SetHeight(out, static_cast<HPDF_REAL>(heightPt));
    PdfPageContent content(out, store);
    const bool drawn = (mask.empty() || DrawDots(doc, out, page, size, mask, store, heightPt)) &&
                       DrawText(out, pdf_->courier, page, heightPt, content) && content.End();
    if (!drawn && !pdf_->error)
      return Fail("cannot write " + path_ + ": " +
                  (store.Problem().empty() ? "out of memory" : store.Problem()));
  }
  if (pdf_->error) return Fail(LibraryError(path_, pdf_->error));
  return true;
}

namespace {

// libhpdf's writes of the document, straight into the output file.
HPDF_STATUS WriteToFile(HPDF_Stream stream, const HPDF_BYTE* bytes, HPDF_UINT size) {
  auto* file = static_cast<OutputFile*>(stream->attr);
  if (file->Write({reinterpret_cast<const char*>(bytes), size})) return HPDF_OK;
  return HPDF_SetError(stream->error, HPDF_FILE_IO_ERROR, 0);
}

}  // namespace

ErrorOr<void> PdfPageWriter::Finish() {
  if (!failed_ && !pdf_) Add(Page());
  if (!failed_) {
    // The document goes from libhpdf into the file as it is written: the stream it saves to
    // is its own to free with the document.
    HPDF_Doc doc = pdf_->doc.get();
    doc->stream = HPDF_CallbackWriter_New(doc->mmgr, WriteToFile, &file_);
    if (doc->stream) HPDF_SaveToStream(doc);
    if (file_.Failed())
      Fail(file_.Problem());
    else if (!pdf_->store.Problem().empty())
      Fail("cannot write " + path_ + ": " + pdf_->store.Problem());
    else if (pdf_->error)
      Fail(LibraryError(path_, pdf_->error));
    else if (!file_.Commit())
      Fail(file_.Problem());
  }
  pdf_.reset();
  if (failed_) {
    file_.Abandon();
    return Failure(problem_);
  }
  return {};
}

}  // namespace ovcurve
