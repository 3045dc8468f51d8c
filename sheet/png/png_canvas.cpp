#include "sheet/png/png_canvas.h"

#include <cairo.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "errors/shown_text.h"
#include "glyphs/code_page_437.h"
#include "render/console_glyph.h"
#include "sheet/face_names.h"
#include "sheet/sheet_text.h"

namespace ovcurve {

namespace {

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;
using Context = std::unique_ptr<cairo_t, decltype(&cairo_destroy)>;

constexpr double kPointsPerInch = 72;
// The console glyphs' pixels across a character cell.
constexpr double kGlyphColumns = 8;

// `utf8` in code page 437, one byte a character, for the console glyphs: a control character,
// a byte that is not part of well-formed UTF-8 and a character the code page lacks each
// become "?".
std::string ConsoleText(const std::string& utf8) {
  const std::string shown = ShownUtf8Text(utf8);
  std::string out;
  out.reserve(shown.size());
  for (std::size_t i = 0; i < shown.size();) {
    const Utf8Character c = Utf8CharacterAt(shown, i);
    i += c.length;
    const std::string cell = Cp437KeyText(c.code);
    out += cell.size() == 1 ? cell : "?";
  }
  return out;
}

class CairoCanvas final : public SheetCanvas {
 public:
  explicit CairoCanvas(cairo_t* cr) : cr_(cr) {}
  void SetColor(Color c) override { cairo_set_source_rgb(cr_, c.red, c.green, c.blue); }
  void SetLineWidth(double points) override { cairo_set_line_width(cr_, points); }
  void SetDash(std::span<const double> lengths) override {
    // A sheet's dash is a few lengths; one too long for cairo's count draws solid.
    const bool fits = lengths.size() <= static_cast<std::size_t>(std::numeric_limits<int>::max());
    cairo_set_dash(cr_, fits ? lengths.data() : nullptr,
                   fits ? static_cast<int>(lengths.size()) : 0, 0);
  }
  void MoveTo(double x, double y) override { cairo_move_to(cr_, x, y); }
  void LineTo(double x, double y) override { cairo_line_to(cr_, x, y); }
  void Rectangle(double x, double y, double width, double height) override {
    cairo_rectangle(cr_, x, y, width, height);
  }
  void Stroke() override { cairo_stroke(cr_); }
  void Fill() override { cairo_fill(cr_); }
  void Save() override { cairo_save(cr_); }
  void Restore() override { cairo_restore(cr_); }
  void ClipTo(double x, double y, double width, double height) override {
    cairo_rectangle(cr_, x, y, width, height);
    cairo_clip(cr_);
  }
  void SetFace(Face face) override { bold_ = IsBold(face); }
  void SetTypeSize(double points) override { size_ = points; }
  void Text(double x, double y, const std::string& text, double align) override {
    const std::string cells = ConsoleText(text);
    TextRun run;
    run.pitch = kFixedAdvance * size_ / kPointsPerInch;
    run.fontSize = size_;
    run.x =
        (x - align * kFixedAdvance * size_ * static_cast<double>(cells.size())) / kPointsPerInch;
    run.baseline = y / kPointsPerInch;
    run.text = cells;
    // Bold glyphs are drawn again a third of a glyph pixel to the right, as a console
    // thickens its strokes.
    const double thicken = bold_ ? run.pitch * kPointsPerInch / kGlyphColumns / 3 : 0;
    for (std::size_t i = 0; i < cells.size(); ++i)
      ForEachGlyphRectangle(run, i, [&](const GlyphRectangle& r) {
        cairo_rectangle(cr_, r.x, r.y, r.width + thicken, r.height);
      });
    cairo_fill(cr_);
  }
  double TextWidth(const std::string& text) override {
    return kFixedAdvance * size_ * static_cast<double>(ConsoleText(text).size());
  }

 private:
  cairo_t* cr_;
  bool bold_ = false;
  double size_ = 10;  // until the drawing sets one
};

// Whether the drawing and the surface are sound.
ErrorOr<void> Finished(cairo_t* cr, cairo_surface_t* surface, const std::string& path) {
  cairo_status_t status = cairo_status(cr);
  if (status == CAIRO_STATUS_SUCCESS) status = cairo_surface_status(surface);
  if (status != CAIRO_STATUS_SUCCESS)
    return Failure("cannot draw " + path + ": " + cairo_status_to_string(status));
  return {};
}

// Pixels along a side of `points`, to the nearest (half to even); none for a size no image
// could have.
int Pixels(double points, double dpi) {
  const double pixels = std::nearbyint(points * dpi / kPointsPerInch);
  return pixels >= 0 && pixels <= std::numeric_limits<int>::max() ? static_cast<int>(pixels) : 0;
}

// Appends what cairo writes to the string it is given.
cairo_status_t AppendBytes(void* into, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(into)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace

ErrorOr<std::string> PngSheetBytes(const std::string& path, SheetExtent size, double dpi,
                                   const SheetDrawing& draw) {
  Surface image(cairo_image_surface_create(CAIRO_FORMAT_RGB24, Pixels(size.width, dpi),
                                           Pixels(size.height, dpi)),
                cairo_surface_destroy);
  Context cr(cairo_create(image.get()), cairo_destroy);
  cairo_set_source_rgb(cr.get(), 1, 1, 1);
  cairo_paint(cr.get());
  const double scale = dpi / kPointsPerInch;
  cairo_scale(cr.get(), scale, scale);
  CairoCanvas canvas(cr.get());
  draw(canvas);
  if (auto drawn = Finished(cr.get(), image.get(), path); !drawn) return Failure(drawn.Reason());
  std::string bytes;
  const cairo_status_t written =
      cairo_surface_write_to_png_stream(image.get(), AppendBytes, &bytes);
  if (written != CAIRO_STATUS_SUCCESS)
    return Failure("cannot write " + path + ": " + cairo_status_to_string(written));
  return bytes;
}

}  // namespace ovcurve
