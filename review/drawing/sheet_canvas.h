#pragma once
// What the review sheet is drawn on: the one description of the sheet (sheet_drawing.cpp,
// sheet_graph.cpp) draws through this, and each format has its canvas (cairo for the PNG,
// libhpdf for the PDF). Points (1/72 inch) from the sheet's top-left corner, y down; paths
// are stroked in the current colour, width and dash, and text is set in the canvas's one
// monospaced face.
#include <functional>
#include <span>
#include <string>

namespace ovcurve {

struct Color {
  double red = 0, green = 0, blue = 0;  // 0 to 1
};

class SheetCanvas {
 public:
  virtual ~SheetCanvas() = default;
  // For lines and text alike.
  virtual void SetColor(Color color) = 0;
  virtual void SetLineWidth(double points) = 0;
  // Lengths on and off in points, repeated along the line; none draws it solid.
  virtual void SetDash(std::span<const double> lengths) = 0;
  virtual void MoveTo(double x, double y) = 0;
  virtual void LineTo(double x, double y) = 0;
  virtual void Rectangle(double x, double y, double width, double height) = 0;
  // Strokes the path made since the last stroke, and starts a new one.
  virtual void Stroke() = 0;
  // Keeps the colour, line width, dash, type size and clip until the matching Restore.
  virtual void Save() = 0;
  virtual void Restore() = 0;
  // What follows, up to the Restore of the enclosing Save, shows only inside the rectangle.
  virtual void ClipTo(double x, double y, double width, double height) = 0;
  virtual void SetTypeSize(double points) = 0;
  // `text` (UTF-8) on the baseline y; `align` is how much of its width goes left of x: 0
  // starts it at x, 0.5 centres it on x, 1 ends it there.
  virtual void Text(double x, double y, const std::string& text, double align = 0) = 0;
};

// A whole sheet's drawing, made on whichever canvas the format takes.
using SheetDrawing = std::function<void(SheetCanvas&)>;

// A sheet of `width` by `height` points.
struct SheetExtent {
  double width = 0, height = 0;
};

}  // namespace ovcurve
