#pragma once
// What a sheet is drawn on: one description of a sheet (the review sheet, the study sheet)
// draws through this, and each format has its canvas (libhpdf for the PDF, text for the SVG,
// cairo for the PNG). Points (1/72 inch) from the sheet's top-left corner, y down; paths are
// stroked or filled in the current colour, width and dash, and text is set in the current
// face of the standard PDF fonts, which every PDF reader has built in.
#include <functional>
#include <span>
#include <string>

namespace ovcurve {

struct Color {
  double red = 0, green = 0, blue = 0;  // 0 to 1
};

// The faces a sheet's text is set in, by the names of the standard PDF fonts. Courier is
// fixed-width (every glyph 0.6 of the type size wide) in every canvas, so that tables in it
// keep their columns; a canvas without the other faces sets them in its fixed-width one.
enum class Face { Courier, CourierBold, Helvetica, HelveticaBold };

// The fixed-width faces' advance, as a fraction of the type size.
constexpr double kFixedAdvance = 0.6;

class SheetCanvas {
 public:
  virtual ~SheetCanvas() = default;
  // For lines, fills and text alike.
  virtual void SetColor(Color color) = 0;
  virtual void SetLineWidth(double points) = 0;
  // Lengths on and off in points, repeated along the line; none draws it solid.
  virtual void SetDash(std::span<const double> lengths) = 0;
  virtual void MoveTo(double x, double y) = 0;
  virtual void LineTo(double x, double y) = 0;
  virtual void Rectangle(double x, double y, double width, double height) = 0;
  // Strokes the path made since the last stroke or fill, and starts a new one.
  virtual void Stroke() = 0;
  // Fills the path made since the last stroke or fill (each subpath closed), and starts a new
  // one.
  virtual void Fill() = 0;
  // Keeps the colour, line width, dash, face, type size and clip until the matching Restore.
  virtual void Save() = 0;
  virtual void Restore() = 0;
  // What follows, up to the Restore of the enclosing Save, shows only inside the rectangle.
  virtual void ClipTo(double x, double y, double width, double height) = 0;
  // Courier until a drawing sets another.
  virtual void SetFace(Face face) = 0;
  virtual void SetTypeSize(double points) = 0;
  // `text` (UTF-8) on the baseline y; `align` is how much of its width goes left of x: 0
  // starts it at x, 0.5 centres it on x, 1 ends it there.
  virtual void Text(double x, double y, const std::string& text, double align = 0) = 0;
  // How wide `text` is set in the current face and size, in points.
  virtual double TextWidth(const std::string& text) = 0;
};

// A whole sheet's drawing, made on whichever canvas the format takes.
using SheetDrawing = std::function<void(SheetCanvas&)>;

// A sheet of `width` by `height` points.
struct SheetExtent {
  double width = 0, height = 0;
};

// A sheet ready to be written in any format: the title its PDF and SVG carry (none when
// empty), its size and its drawing.
struct SheetPage {
  std::string title;
  SheetExtent size;
  SheetDrawing draw;
};

}  // namespace ovcurve
