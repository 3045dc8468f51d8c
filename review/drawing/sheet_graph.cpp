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
// The axis labels' type size in points.
constexpr double kLabelSize = 7;

// The grid's fine lines are grey, the rest black.
constexpr Color kBlack{0, 0, 0}, kGridGrey{0.45, 0.45, 0.45};

}  // namespace

double GraphBox::X(double current) const {
  return left + (std::log10(current) + kCurrentDecadesBelowOne) * perDecade;
}
double GraphBox::Y(double time) const {
  return top + Height() - (std::log10(time) + kTimeDecadesBelowOne) * perDecade;
}

void SetCurveStyle(SheetCanvas& canvas, CurveStyle style) {
  static const double kDashes[] = {4.0, 2.5};
  canvas.SetColor(kBlack);
  canvas.SetLineWidth(kCurveWidth);
  if (style == CurveStyle::AsFound)
    canvas.SetDash(kDashes);
  else
    canvas.SetDash({});
}

void DrawGraphGrid(SheetCanvas& canvas, const GraphBox& b, std::optional<double> fullLoadAmps) {
  canvas.Save();
  canvas.SetColor(kGridGrey);
  canvas.SetLineWidth(kGridWidth);
  for (double decade = 0.1; decade < 100; decade *= 10)
    for (int m = 2; m <= 9; ++m) {
      canvas.MoveTo(b.X(m * decade), b.top);
      canvas.LineTo(b.X(m * decade), b.top + b.Height());
    }
  for (double decade = 0.01; decade < 1000; decade *= 10)
    for (int m = 2; m <= 9; ++m) {
      canvas.MoveTo(b.left, b.Y(m * decade));
      canvas.LineTo(b.left + b.Width(), b.Y(m * decade));
    }
  canvas.Stroke();
  canvas.SetColor(kBlack);
  canvas.SetLineWidth(kGridWidth * 2);
  for (double current : {1.0, 10.0}) {
    canvas.MoveTo(b.X(current), b.top);
    canvas.LineTo(b.X(current), b.top + b.Height());
  }
  for (double time : {0.1, 1.0, 10.0, 100.0}) {
    canvas.MoveTo(b.left, b.Y(time));
    canvas.LineTo(b.left + b.Width(), b.Y(time));
  }
  canvas.Stroke();
  canvas.SetLineWidth(kFrameWidth);
  canvas.Rectangle(b.left, b.top, b.Width(), b.Height());
  canvas.Stroke();

  canvas.SetTypeSize(kLabelSize);
  for (double current : {0.1, 1.0, 10.0, 100.0}) {
    // Amperes in single precision, as the program holds currents (2.55, not 2.5500000000000003).
    const std::string text = fullLoadAmps
                                 ? ShortestText(static_cast<float>(current * *fullLoadAmps))
                                 : DecadeText(current);
    canvas.Text(b.X(current), b.top + b.Height() + kLabelSize + 2, text, 0.5);
  }
  for (double time : {0.01, 0.1, 1.0, 10.0, 100.0, 1000.0})
    canvas.Text(b.left - 3, b.Y(time) + kLabelSize / 3, DecadeText(time), 1.0);
  canvas.Text(b.left + b.Width() / 2, b.top + b.Height() + 2 * kLabelSize + 6,
              fullLoadAmps ? "CURRENT (A)" : "CURRENT (x FLA)", 0.5);
  canvas.Text(b.left - 3, b.top - 4, "TIME (sec)");
  canvas.Restore();
}

void DrawGraphCurve(SheetCanvas& canvas, const GraphBox& b, const ProtectionSettings& settings,
                    CurveStyle style) {
  canvas.Save();
  canvas.ClipTo(b.left, b.top, b.Width(), b.Height());
  SetCurveStyle(canvas, style);
  for (const CurveFeature& f : CurveFeatures(settings, kPrintoutTopTime)) {
    if (f.points.size() == 1) {
      const double x = b.X(f.points[0].current), y = b.Y(f.points[0].time);
      const double a = MarkerHalfLength(f.element);
      canvas.MoveTo(x - a, y);
      canvas.LineTo(x + a, y);
      if (f.element == "stall") {
        canvas.MoveTo(x, y - a);
        canvas.LineTo(x, y + a);
      }
    } else {
      canvas.MoveTo(b.X(f.points[0].current), b.Y(f.points[0].time));
      for (const CurvePoint& p : f.points) canvas.LineTo(b.X(p.current), b.Y(p.time));
    }
    canvas.Stroke();
  }
  canvas.Restore();
}

}  // namespace ovcurve
