#include "sheet/recorded_canvas.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "sheet/face_metrics.h"
#include "sheet/face_names.h"
#include "sheet/sheet_text.h"

namespace ovcurve {
namespace {

// Enough figures that a point lands where libhpdf's single-precision real puts it.
std::string Number(double value) {
  if (!std::isfinite(value)) return "0";
  char text[32];
  std::snprintf(text, sizeof text, "%.9g", value);
  return text;
}

std::string Quoted(const std::string& ascii) { return "\"" + ascii + "\""; }

std::string Hex(const std::string& bytes) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string out;
  for (const unsigned char c : bytes) out += {kDigits[c >> 4], kDigits[c & 15]};
  return out;
}

class RecordedCanvas final : public SheetCanvas {
 public:
  RecordedCanvas(std::string& out, double height) : out_(out), height_(height) {}

  void SetColor(Color c) override {
    Op({Quoted("rgb"), Number(c.red), Number(c.green), Number(c.blue)});
  }
  void SetLineWidth(double points) override { Op({Quoted("width"), Number(points)}); }
  void SetDash(std::span<const double> lengths) override {
    std::string pattern = "[";
    for (const double length : lengths) pattern += (pattern.size() > 1 ? "," : "") + Number(length);
    Op({Quoted("dash"), pattern + "]"});
  }
  void MoveTo(double x, double y) override {
    Op({Quoted("m"), Number(x), Number(height_ - y)});
    pathOpen_ = true;
  }
  void LineTo(double x, double y) override { Op({Quoted("l"), Number(x), Number(height_ - y)}); }
  void Rectangle(double x, double y, double width, double height) override {
    Op({Quoted("re"), Number(x), Number(height_ - y - height), Number(width), Number(height)});
    pathOpen_ = true;
  }
  void Stroke() override {
    if (pathOpen_) Op({Quoted("S")});
    pathOpen_ = false;
  }
  void Fill() override {
    if (pathOpen_) Op({Quoted("f")});
    pathOpen_ = false;
  }
  void Save() override {
    Op({Quoted("q")});
    saved_.push_back(text_);
  }
  void Restore() override {
    if (saved_.empty()) return;
    Op({Quoted("Q")});
    text_ = saved_.back();
    saved_.pop_back();
  }
  void ClipTo(double x, double y, double width, double height) override {
    Op({Quoted("clip"), Number(x), Number(height_ - y - height), Number(width), Number(height)});
    pathOpen_ = false;
  }
  void SetFace(Face face) override { text_.face = face; }
  void SetTypeSize(double points) override { text_.size = points; }
  void Text(double x, double y, const std::string& text, double align) override {
    const std::string bytes = WinAnsiText(text);
    if (bytes.empty()) return;
    Op({Quoted("text"), Quoted(FaceName(text_.face)), Number(text_.size),
        Number(x - align * TextWidth(text)), Number(height_ - y), Quoted(Hex(bytes))});
  }
  double TextWidth(const std::string& text) override {
    return metrics_.Width(text_.face, text_.size, text);
  }

 private:
  void Op(const std::vector<std::string>& items) {
    out_ += out_.back() == '[' ? "[" : ",[";
    for (std::size_t i = 0; i < items.size(); ++i) out_ += (i ? "," : "") + items[i];
    out_ += "]";
  }

  // As the PDF canvas keeps them.
  struct TextState {
    Face face = Face::Courier;
    double size = 10;
  };

  std::string& out_;
  double height_;
  FaceMetrics metrics_;
  TextState text_;
  std::vector<TextState> saved_;
  bool pathOpen_ = false;
};

// `text` as a JSON string: control characters and bytes that are not UTF-8 shown as "?".
std::string JsonString(const std::string& text) {
  std::string out = "\"";
  for (const char c : ShownUtf8Text(text)) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

}  // namespace

std::string RecordedPages(const std::string& title, SheetExtent size,
                          std::span<const SheetDrawing> pages) {
  std::string out = "{\"title\": " + JsonString(title) + ", \"width\": " + Number(size.width) +
                    ", \"height\": " + Number(size.height) + ", \"pages\": [";
  for (std::size_t i = 0; i < pages.size(); ++i) {
    out += i ? ",[" : "[";
    RecordedCanvas canvas(out, size.height);
    pages[i](canvas);
    out += "]";
  }
  return out + "]}";
}

}  // namespace ovcurve
