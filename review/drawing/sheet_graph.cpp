#include "review/drawing/sheet_graph.h"

#include <cmath>
#include <string>

#include "analysis/curve_features.h"
#include "analysis/number_output.h"

namespace ovcurve {

namespace {

// The graph's lowest current and time: 0.1 x FLA and 0.01 s, one and two decades below 1.
constexpr double kCurrentDecadesBelowOne = 1, kTimeDecadesBelowOne = 2;
// Line widths in points: hairline grid, a firm frame and curves.
constexpr double kGridWidth = 0.3, kFrameWidth = 1.0, kCurveWidth = 1.2;
// Markers are as many points long as the screen's are pixels.
constexpr double kLabelSize = 7;

void ShowText(cairo_t* cr, double x, double y, const std::string& text, double align) {
  cairo_text_extents_t e;
  cairo_text_extents(cr, text.c_str(), &e);
  cairo_move_to(cr, x - align * e.x_advance, y);
  cairo_show_text(cr, text.c_str());
}

}  // namespace

double GraphBox::X(double current) const {
  return left + (std::log10(current) + kCurrentDecadesBelowOne) * perDecade;
}
double GraphBox::Y(double time) const {
  return top + Height() - (std::log10(time) + kTimeDecadesBelowOne) * perDecade;
}

void SetCurveStyle(cairo_t* cr, CurveStyle style) {
  static const double kDashes[] = {4.0, 2.5};
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_set_line_width(cr, kCurveWidth);
  if (style == CurveStyle::AsFound)
    cairo_set_dash(cr, kDashes, 2, 0);
  else
    cairo_set_dash(cr, nullptr, 0, 0);
}

void DrawGraphGrid(cairo_t* cr, const GraphBox& b, std::optional<double> fullLoadAmps) {
  cairo_save(cr);
  cairo_set_source_rgb(cr, 0.45, 0.45, 0.45);
  cairo_set_line_width(cr, kGridWidth);
  for (double decade = 0.1; decade < 100; decade *= 10)
    for (int m = 2; m <= 9; ++m) {
      cairo_move_to(cr, b.X(m * decade), b.top);
      cairo_line_to(cr, b.X(m * decade), b.top + b.Height());
    }
  for (double decade = 0.01; decade < 1000; decade *= 10)
    for (int m = 2; m <= 9; ++m) {
      cairo_move_to(cr, b.left, b.Y(m * decade));
      cairo_line_to(cr, b.left + b.Width(), b.Y(m * decade));
    }
  cairo_stroke(cr);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_set_line_width(cr, kGridWidth * 2);
  for (double current : {1.0, 10.0}) {
    cairo_move_to(cr, b.X(current), b.top);
    cairo_line_to(cr, b.X(current), b.top + b.Height());
  }
  for (double time : {0.1, 1.0, 10.0, 100.0}) {
    cairo_move_to(cr, b.left, b.Y(time));
    cairo_line_to(cr, b.left + b.Width(), b.Y(time));
  }
  cairo_stroke(cr);
  cairo_set_line_width(cr, kFrameWidth);
  cairo_rectangle(cr, b.left, b.top, b.Width(), b.Height());
  cairo_stroke(cr);

  cairo_set_font_size(cr, kLabelSize);
  for (double current : {0.1, 1.0, 10.0, 100.0}) {
    // Amperes in single precision, as the program holds currents (2.55, not 2.5500000000000003).
    const std::string text = fullLoadAmps
                                 ? ShortestText(static_cast<float>(current * *fullLoadAmps))
                                 : DecadeText(current);
    ShowText(cr, b.X(current), b.top + b.Height() + kLabelSize + 2, text, 0.5);
  }
  for (double time : {0.01, 0.1, 1.0, 10.0, 100.0, 1000.0})
    ShowText(cr, b.left - 3, b.Y(time) + kLabelSize / 3, DecadeText(time), 1.0);
  ShowText(cr, b.left + b.Width() / 2, b.top + b.Height() + 2 * kLabelSize + 6,
           fullLoadAmps ? "CURRENT (A)" : "CURRENT (x FLA)", 0.5);
  ShowText(cr, b.left - 3, b.top - 4, "TIME (sec)", 0);
  cairo_restore(cr);
}

void DrawGraphCurve(cairo_t* cr, const GraphBox& b, const ProtectionSettings& settings,
                    CurveStyle style) {
  cairo_save(cr);
  cairo_rectangle(cr, b.left, b.top, b.Width(), b.Height());
  cairo_clip(cr);
  SetCurveStyle(cr, style);
  for (const CurveFeature& f : CurveFeatures(settings, kPrintoutTopTime)) {
    if (f.points.size() == 1) {
      const double x = b.X(f.points[0].current), y = b.Y(f.points[0].time);
      const double a = MarkerHalfLength(f.element);
      cairo_move_to(cr, x - a, y);
      cairo_line_to(cr, x + a, y);
      if (f.element == "stall") {
        cairo_move_to(cr, x, y - a);
        cairo_line_to(cr, x, y + a);
      }
    } else {
      cairo_move_to(cr, b.X(f.points[0].current), b.Y(f.points[0].time));
      for (const CurvePoint& p : f.points) cairo_line_to(cr, b.X(p.current), b.Y(p.time));
    }
    cairo_stroke(cr);
  }
  cairo_restore(cr);
}

}  // namespace ovcurve
