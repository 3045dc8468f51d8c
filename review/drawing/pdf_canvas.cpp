#include "review/drawing/pdf_canvas.h"

#include <hpdf.h>
#include <hpdf_doc.h>
#include <hpdf_objects.h>

#include <cstdio>
#include <limits>
#include <map>
#include <memory>
#include <type_traits>
#include <vector>

#include "render/pdf_document.h"
#include "review/drawing/sheet_text.h"

namespace ovcurve {

namespace {

struct DocDeleter {
  void operator()(HPDF_Doc d) const { HPDF_Free(d); }
};
using Doc = std::unique_ptr<std::remove_pointer_t<HPDF_Doc>, DocDeleter>;

// The units of a font's widths in libhpdf: thousandths of the type size.
constexpr double kFontUnitsPerEm = 1000;

HPDF_REAL Real(double value) { return static_cast<HPDF_REAL>(value); }

class PdfCanvas final : public SheetCanvas {
 public:
  // Draws on `page`, `height` points tall, of `doc`.
  PdfCanvas(HPDF_Doc doc, HPDF_Page page, double height)
      : doc_(doc),
        page_(page),
        height_(height),
        courier_(HPDF_GetFont(doc, "Courier", "WinAnsiEncoding")) {}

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
  void Save() override {
    HPDF_Page_GSave(page_);
    savedSizes_.push_back(typeSize_);
  }
  void Restore() override {
    if (savedSizes_.empty()) return;
    HPDF_Page_GRestore(page_);
    typeSize_ = savedSizes_.back();
    savedSizes_.pop_back();
  }
  void ClipTo(double x, double y, double width, double height) override {
    Rectangle(x, y, width, height);
    HPDF_Page_Clip(page_);
    HPDF_Page_EndPath(page_);
    pathOpen_ = false;
  }
  void SetTypeSize(double points) override { typeSize_ = points; }
  void Text(double x, double y, const std::string& text, double align) override {
    const std::string bytes = WinAnsiText(text);
    if (bytes.empty() || !courier_ || bytes.size() > std::numeric_limits<HPDF_UINT>::max()) return;
    const HPDF_TextWidth width =
        HPDF_Font_TextWidth(courier_, reinterpret_cast<const HPDF_BYTE*>(bytes.data()),
                            static_cast<HPDF_UINT>(bytes.size()));
    HPDF_Page_BeginText(page_);
    HPDF_Page_SetFontAndSize(page_, courier_, Real(typeSize_));
    HPDF_Page_MoveTextPos(page_, Real(x - align * width.width * typeSize_ / kFontUnitsPerEm),
                          Real(height_ - y));
    HPDF_Page_ShowText(page_, bytes.c_str());
    HPDF_Page_EndText(page_);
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

  HPDF_Doc doc_;
  HPDF_Page page_;
  double height_;
  HPDF_Font courier_;
  double typeSize_ = 10;  // until the drawing sets one
  std::vector<double> savedSizes_;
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
  HPDF_STATUS error = 0;
  Doc doc(HPDF_New(KeepFirstError, &error));
  if (!doc) return Failure("cannot write " + path + ": out of memory");
  HPDF_SetCompressionMode(doc.get(), HPDF_COMP_ALL);
  SetDocumentInfo(doc.get(), title);
  if (HPDF_Page page = HPDF_AddPage(doc.get())) {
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
