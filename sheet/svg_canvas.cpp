#include "sheet/svg_canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <vector>

#include "errors/shown_text.h"
#include "sheet/face_metrics.h"
#include "sheet/face_names.h"
#include "sheet/sheet_text.h"

namespace ovcurve {

namespace {

// Hundredths of a point: finer than any reader shows, and short enough to keep files small.
constexpr int kDecimals = 2;
// The characters XML 1.0 refuses although UTF-8 can carry them.
constexpr char32_t kNotXml[] = {0xFFFE, 0xFFFF};

std::string Number(double value) {
  if (!std::isfinite(value)) return "0";
  char text[48];
  std::snprintf(text, sizeof text, "%.*f", kDecimals, value);
  std::string out = text;
  if (out.find('.') != std::string::npos) {
    while (out.back() == '0') out.pop_back();
    if (out.back() == '.') out.pop_back();
  }
  return out == "-0" ? "0" : out;
}

// One channel of 0 to 1 as 0 to 255, to the nearest.
int Channel(double c) {
  const double clamped = std::isfinite(c) ? std::clamp(c, 0.0, 1.0) : 0;
  return static_cast<int>(std::nearbyint(clamped * 255));
}

std::string Hex(Color c) {
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", Channel(c.red), Channel(c.green),
                Channel(c.blue));
  return text;
}

const char* FontFamily(Face face) {
  return IsFixedWidth(face) ? "Courier, 'Courier New', 'Liberation Mono', monospace"
                            : "Helvetica, Arial, 'Liberation Sans', sans-serif";
}

struct Box {
  double x = 0, y = 0, width = 0, height = 0;
};

Box Intersection(const Box& a, const Box& b) {
  const double left = std::max(a.x, b.x), top = std::max(a.y, b.y);
  const double right = std::min(a.x + a.width, b.x + b.width);
  const double bottom = std::min(a.y + a.height, b.y + b.height);
  return {left, top, std::max(0.0, right - left), std::max(0.0, bottom - top)};
}

class SvgCanvas final : public SheetCanvas {
 public:
  explicit SvgCanvas(std::string& out) : out_(out) {}

  void SetColor(Color c) override { state_.color = c; }
  void SetLineWidth(double points) override { state_.lineWidth = points; }
  void SetDash(std::span<const double> lengths) override {
    state_.dash.assign(lengths.begin(), lengths.end());
  }
  void MoveTo(double x, double y) override { path_ += "M" + Number(x) + " " + Number(y); }
  void LineTo(double x, double y) override { path_ += "L" + Number(x) + " " + Number(y); }
  void Rectangle(double x, double y, double width, double height) override {
    path_ += "M" + Number(x) + " " + Number(y) + "h" + Number(width) + "v" + Number(height) + "h" +
             Number(-width) + "Z";
  }
  void Stroke() override {
    if (path_.empty()) return;
    out_ += "<path d=\"" + path_ + "\" fill=\"none\" stroke=\"" + Hex(state_.color) +
            "\" stroke-width=\"" + Number(state_.lineWidth) + "\"";
    if (!state_.dash.empty()) {
      out_ += " stroke-dasharray=\"";
      for (std::size_t i = 0; i < state_.dash.size(); ++i)
        out_ += (i ? " " : "") + Number(state_.dash[i]);
      out_ += "\"";
    }
    out_ += Clip() + "/>\n";
    path_.clear();
  }
  void Fill() override {
    if (path_.empty()) return;
    out_ += "<path d=\"" + path_ + "\" fill=\"" + Hex(state_.color) + "\"" + Clip() + "/>\n";
    path_.clear();
  }
  void Save() override { saved_.push_back(state_); }
  void Restore() override {
    if (saved_.empty()) return;
    state_ = saved_.back();
    saved_.pop_back();
  }
  void ClipTo(double x, double y, double width, double height) override {
    Box box{x, y, width, height};
    if (state_.clip) box = Intersection(box, *state_.clip);
    state_.clip = box;
    state_.clipId = ++clips_;
    out_ += "<clipPath id=\"c" + std::to_string(state_.clipId) + "\"><rect x=\"" + Number(box.x) +
            "\" y=\"" + Number(box.y) + "\" width=\"" + Number(box.width) + "\" height=\"" +
            Number(box.height) + "\"/></clipPath>\n";
  }
  void SetFace(Face face) override { state_.face = face; }
  void SetTypeSize(double points) override { state_.size = points; }
  void Text(double x, double y, const std::string& text, double align) override {
    const std::string shown = XmlText(text);
    if (shown.empty()) return;
    out_ += "<text x=\"" + Number(x - align * TextWidth(text)) + "\" y=\"" + Number(y) +
            "\" font-family=\"" + FontFamily(state_.face) + "\" font-size=\"" +
            Number(state_.size) + "\"" + (IsBold(state_.face) ? " font-weight=\"bold\"" : "") +
            " fill=\"" + Hex(state_.color) + "\"" + Clip() + ">" + shown + "</text>\n";
  }
  double TextWidth(const std::string& text) override {
    return metrics_.Width(state_.face, state_.size, text);
  }

 private:
  struct State {
    Color color;
    double lineWidth = 1;
    std::vector<double> dash;
    Face face = Face::Courier;
    double size = 10;  // until the drawing sets one
    std::optional<Box> clip;
    int clipId = 0;
  };

  std::string Clip() const {
    return state_.clip ? " clip-path=\"url(#c" + std::to_string(state_.clipId) + ")\"" : "";
  }

  std::string& out_;
  std::string path_;
  State state_;
  std::vector<State> saved_;
  int clips_ = 0;
  FaceMetrics metrics_;
};

}  // namespace

std::string XmlText(const std::string& text) {
  const std::string shown = ShownUtf8Text(text);
  std::string out;
  out.reserve(shown.size());
  for (std::size_t i = 0; i < shown.size();) {
    const Utf8Character c = Utf8CharacterAt(shown, i);
    const std::string_view bytes(shown.data() + i, c.length);
    i += c.length;
    if (std::find(std::begin(kNotXml), std::end(kNotXml), c.code) != std::end(kNotXml)) {
      out += '?';
      continue;
    }
    switch (c.code) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += bytes;
    }
  }
  return out;
}

std::string SvgSheet(const std::string& title, SheetExtent size, const SheetDrawing& draw) {
  std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  out += "<svg xmlns=\"http://www.w3.org/2000/svg\" xml:space=\"preserve\" width=\"" +
         Number(size.width) + "pt\" height=\"" + Number(size.height) + "pt\" viewBox=\"0 0 " +
         Number(size.width) + " " + Number(size.height) + "\" style=\"white-space:pre\">\n";
  if (!title.empty()) out += "<title>" + XmlText(title) + "</title>\n";
  out += "<rect width=\"" + Number(size.width) + "\" height=\"" + Number(size.height) +
         "\" fill=\"#ffffff\"/>\n";
  SvgCanvas canvas(out);
  draw(canvas);
  out += "</svg>\n";
  return out;
}

}  // namespace ovcurve
