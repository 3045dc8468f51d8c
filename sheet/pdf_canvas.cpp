#include "sheet/pdf_canvas.h"

#include <hpdf.h>
#include <hpdf_doc.h>
#include <hpdf_objects.h>

#include <array>
#include <cstddef>
#include <cstdio>
#include <limits>
#include <map>
#include <memory>
#include <type_traits>
#include <vector>

#include "render/pdf_document.h"
#include "sheet/face_metrics.h"
#include "sheet/face_names.h"
#include "sheet/sheet_text.h"

namespace ovcurve {

namespace {

struct DocDeleter {
  void operator()(HPDF_Doc d) const { HPDF_Free(d); }
};
using Doc = std::unique_ptr<std::remove_pointer_t<HPDF_Doc>, DocDeleter>;

HPDF_REAL Real(double value) { return static_cast<HPDF_REAL>(value); }

class PdfCanvas final : public SheetCanvas {
 public:
  // Draws on `page`, `height` points tall, of `doc`.
  PdfCanvas(HPDF_Doc doc, HPDF_Page page, double height) : doc_(doc), page_(page), height_(height) {
    // The face every sheet starts in, asked for first so that it is the document's first font.
    Font(Face::Courier);
  }

  void SetColor(Color c) override {
    HPDF_Page_SetRGBStroke(page_, Real(c.red), Real(c.green), Real(c.blue));
    HPDF_Page_SetRGBFill(page_, Real(c.red), Real(c.green), Real(c.blue));
  }
  void SetLineWidth(double points) override { HPDF_Page_SetLineWidth(page_, Real(points)); }
  void SetDash(std::span<const double> lengths) override {
    if (lengths.empty()) {
      HPDF_Page_SetDash(page_, nullptr, 0, 0);
    } else if (HPDF_ExtGState dash = DashState(lengths)) {
      HPDF_Page_SetExtGState(page_, dash);
    }
  }
  void MoveTo(double x, double y) override {
    HPDF_Page_MoveTo(page_, Real(x), Real(height_ - y));
    pathOpen_ = true;
  }
  void LineTo(double x, double y) override { HPDF_Page_LineTo(page_, Real(x), Real(height_ - y)); }
  void Rectangle(double x, double y, double width, double height) override {
    HPDF_Page_Rectangle(page_, Real(x), Real(height_ - y - height), Real(width), Real(height));
    pathOpen_ = true;
  }
  void Stroke() override {
    if (pathOpen_) HPDF_Page_Stroke(page_);
    pathOpen_ = false;
  }
  void Fill() override {
    if (pathOpen_) HPDF_Page_Fill(page_);
    pathOpen_ = false;
  }
  void Save() override {
    HPDF_Page_GSave(page_);
    saved_.push_back(text_);
  }
  void Restore() override {
    if (saved_.empty()) return;
    HPDF_Page_GRestore(page_);
    text_ = saved_.back();
    saved_.pop_back();
  }
  void ClipTo(double x, double y, double width, double height) override {
    Rectangle(x, y, width, height);
    HPDF_Page_Clip(page_);
    HPDF_Page_EndPath(page_);
    pathOpen_ = false;
  }
  void SetFace(Face face) override { text_.face = face; }
  void SetTypeSize(double points) override { text_.size = points; }
  void Text(double x, double y, const std::string& text, double align) override {
    const std::string bytes = WinAnsiText(text);
    HPDF_Font font = Font(text_.face);
    if (bytes.empty() || !font || bytes.size() > std::numeric_limits<HPDF_UINT>::max()) return;
    HPDF_Page_BeginText(page_);
    HPDF_Page_SetFontAndSize(page_, font, Real(text_.size));
    HPDF_Page_MoveTextPos(page_, Real(x - align * TextWidth(text)), Real(height_ - y));
    HPDF_Page_ShowText(page_, bytes.c_str());
    HPDF_Page_EndText(page_);
  }
  double TextWidth(const std::string& text) override {
    return metrics_.Width(text_.face, text_.size, text);
  }

 private:
  // A graphics state that sets the dash: libhpdf's own dash operator takes whole points only.
  HPDF_ExtGState DashState(std::span<const double> lengths) {
    const std::vector<double> key(lengths.begin(), lengths.end());
    if (const auto found = dashes_.find(key); found != dashes_.end()) return found->second;
    HPDF_ExtGState state = HPDF_CreateExtGState(doc_);
    HPDF_Array pattern = HPDF_Array_New(doc_->mmgr);
    HPDF_Array dash = HPDF_Array_New(doc_->mmgr);
    if (!state || !pattern || !dash) return nullptr;
    for (double length : lengths) HPDF_Array_AddReal(pattern, Real(length));
    // The dash entry is the pattern and the distance into it that lines start at.
    if (HPDF_Array_Add(dash, pattern) != HPDF_OK || HPDF_Array_AddNumber(dash, 0) != HPDF_OK ||
        HPDF_Dict_Add(state, "D", dash) != HPDF_OK)
      return nullptr;
    dashes_.emplace(key, state);
    return state;
  }

  // The face's font, asked of the document the first time it is used, so that a document
  // names only the fonts its text is set in.
  HPDF_Font Font(Face face) {
    HPDF_Font& font = fonts_[static_cast<std::size_t>(face)];
    if (!font) font = HPDF_GetFont(doc_, FaceName(face), "WinAnsiEncoding");
    return font;
  }

  struct TextState {
    Face face = Face::Courier;
    double size = 10;  // until the drawing sets one
  };

  HPDF_Doc doc_;
  HPDF_Page page_;
  double height_;
  std::array<HPDF_Font, kFaceCount> fonts_{};
  FaceMetrics metrics_;
  TextState text_;
  std::vector<TextState> saved_;
  bool pathOpen_ = false;
  std::map<std::vector<double>, HPDF_ExtGState> dashes_;
};

// libhpdf reports failures through this handler; the first one is kept for the message.
void KeepFirstError(HPDF_STATUS error, HPDF_STATUS detail, void* data) {
  auto* first = static_cast<HPDF_STATUS*>(data);
  if (*first == 0) *first = error ? error : detail;
}

}  // namespace

ErrorOr<std::string> PdfSheetBytes(const std::string& path, const std::string& title,
                                   SheetExtent size, const SheetDrawing& draw) {
  return PdfPagesBytes(path, title, size, std::span<const SheetDrawing>(&draw, 1));
}

ErrorOr<std::string> PdfPagesBytes(const std::string& path, const std::string& title,
                                   SheetExtent size, std::span<const SheetDrawing> pages) {
  HPDF_STATUS error = 0;
  Doc doc(HPDF_New(KeepFirstError, &error));
  if (!doc) return Failure("cannot write " + path + ": out of memory");
  HPDF_SetCompressionMode(doc.get(), HPDF_COMP_ALL);
  SetDocumentInfo(doc.get(), title);
  for (const SheetDrawing& draw : pages) {
    HPDF_Page page = HPDF_AddPage(doc.get());
    if (!page) break;
    HPDF_Page_SetWidth(page, Real(size.width));
    HPDF_Page_SetHeight(page, Real(size.height));
    PdfCanvas canvas(doc.get(), page, size.height);
    draw(canvas);
  }
  // The document is saved into libhpdf's memory stream and read out whole.
  std::string bytes;
  if (error == 0 && HPDF_SaveToStream(doc.get()) == HPDF_OK) {
    bytes.resize(HPDF_GetStreamSize(doc.get()));
    HPDF_UINT32 read = static_cast<HPDF_UINT32>(bytes.size());
    // The end of the stream is its last read's status, not a failure.
    if (HPDF_ReadFromStream(doc.get(), reinterpret_cast<HPDF_BYTE*>(bytes.data()), &read) !=
            HPDF_OK &&
        read != bytes.size() && error == 0)
      error = HPDF_FILE_IO_ERROR;
    bytes.resize(read);
  }
  if (error != 0) {
    char code[32];
    std::snprintf(code, sizeof code, "0x%04X", static_cast<unsigned>(error));
    return Failure("cannot write " + path + " (PDF library error " + code + ")");
  }
  return bytes;
}

}  // namespace ovcurve
