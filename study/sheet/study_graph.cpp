#include "study/sheet/study_graph.h"

#include <cmath>
#include <string>

#include "analysis/number_output.h"

namespace ovcurve {

namespace {

// Line widths in points: hairline grid, firmer decades, a firm frame.
constexpr double kGridWidth = 0.3, kDecadeWidth = 0.6, kFrameWidth = 1.0, kMarkerWidth = 0.8;
constexpr double kLabelSize = 7;
constexpr Color kBlack{0, 0, 0}, kGridGrey{0.6, 0.6, 0.6}, kLimitGrey{0.35, 0.35, 0.35};
constexpr double kLimitDash[] = {1, 2};

void MarkerPath(SheetCanvas& c, Marker shape, double x, double y, double a) {
  switch (shape) {
    case Marker::Cross:
      c.MoveTo(x - a, y - a);
      c.LineTo(x + a, y + a);
      c.MoveTo(x - a, y + a);
      c.LineTo(x + a, y - a);
      return;
    case Marker::Plus:
      c.MoveTo(x - a, y);
      c.LineTo(x + a, y);
      c.MoveTo(x, y - a);
      c.LineTo(x, y + a);
      return;
    case Marker::Tick:
      c.MoveTo(x - a, y);
      c.LineTo(x + a, y);
      return;
    case Marker::Square: c.Rectangle(x - a, y - a, 2 * a, 2 * a); return;
    case Marker::Diamond:
      c.MoveTo(x, y - a);
      c.LineTo(x + a, y);
      c.LineTo(x, y + a);
      c.LineTo(x - a, y);
      c.LineTo(x, y - a);
      return;
    case Marker::Triangle:
    case Marker::InvertedTriangle: {
      const double tip = shape == Marker::Triangle ? -a : a;
      c.MoveTo(x, y + tip);
      c.LineTo(x + a, y - tip);
      c.LineTo(x - a, y - tip);
      c.LineTo(x, y + tip);
      return;
    }
    case Marker::None: return;
  }
}

// Shapes that enclose an area may be filled; the others are strokes only.
bool Encloses(Marker shape) {
  return shape == Marker::Square || shape == Marker::Diamond || shape == Marker::Triangle ||
         shape == Marker::InvertedTriangle;
}

void DrawMarker(SheetCanvas& c, const OverlayStyle& style, Marker shape, double x, double y,
                double a) {
  c.Save();
  c.SetDash({});
  c.SetLineWidth(kMarkerWidth);
  MarkerPath(c, shape, x, y, a);
  if (style.filled && Encloses(shape))
    c.Fill();
  else
    c.Stroke();
  c.Restore();
}

void SetStyle(SheetCanvas& c, const OverlayStyle& style) {
  c.SetColor(style.color);
  c.SetLineWidth(style.width);
  c.SetDash(style.dash);
}

}  // namespace

double GraphPlace::X(double amps) const {
  return left + (std::log10(amps) - range.lowAmpsDecade) * perDecade;
}
double GraphPlace::Y(double seconds) const {
  return top + (range.highTimeDecade - std::log10(seconds)) * perDecade;
}

void DrawStudyGrid(SheetCanvas& c, const GraphPlace& g, std::optional<double> secondaryPerPrimary,
                   double checksTo) {
  const GraphRange& r = g.range;
  c.Save();
  c.SetColor(kGridGrey);
  c.SetLineWidth(kGridWidth);
  for (int d = r.lowAmpsDecade; d < r.highAmpsDecade; ++d)
    for (int m = 2; m <= 9; ++m) {
      const double x = g.X(m * std::pow(10.0, d));
      c.MoveTo(x, g.top);
      c.LineTo(x, g.top + g.Height());
    }
  for (int d = r.lowTimeDecade; d < r.highTimeDecade; ++d)
    for (int m = 2; m <= 9; ++m) {
      const double y = g.Y(m * std::pow(10.0, d));
      c.MoveTo(g.left, y);
      c.LineTo(g.left + g.Width(), y);
    }
  c.Stroke();
  c.SetColor(kBlack);
  c.SetLineWidth(kDecadeWidth);
  for (int d = r.lowAmpsDecade + 1; d < r.highAmpsDecade; ++d) {
    c.MoveTo(g.left + (d - r.lowAmpsDecade) * g.perDecade, g.top);
    c.LineTo(g.left + (d - r.lowAmpsDecade) * g.perDecade, g.top + g.Height());
  }
  for (int d = r.lowTimeDecade + 1; d < r.highTimeDecade; ++d) {
    c.MoveTo(g.left, g.top + (r.highTimeDecade - d) * g.perDecade);
    c.LineTo(g.left + g.Width(), g.top + (r.highTimeDecade - d) * g.perDecade);
  }
  c.Stroke();
  c.SetLineWidth(kFrameWidth);
  c.Rectangle(g.left, g.top, g.Width(), g.Height());
  c.Stroke();

  c.SetFace(Face::Helvetica);
  c.SetTypeSize(kLabelSize);
  for (int d = r.lowAmpsDecade; d <= r.highAmpsDecade; ++d) {
    const double x = g.left + (d - r.lowAmpsDecade) * g.perDecade;
    const double amps = std::pow(10.0, d);
    c.Text(x, g.top + g.Height() + kLabelSize + 2, ReadingText(amps), 0.5);
    if (secondaryPerPrimary) c.Text(x, g.top - 4, ReadingText(amps * *secondaryPerPrimary), 0.5);
  }
  for (int d = r.lowTimeDecade; d <= r.highTimeDecade; ++d)
    c.Text(g.left - 3, g.top + (r.highTimeDecade - d) * g.perDecade + kLabelSize / 3,
           ReadingText(std::pow(10.0, d)), 1.0);
  c.Text(g.left + g.Width() / 2, g.top + g.Height() + 2 * kLabelSize + 6, "CURRENT (A, primary)",
         0.5);
  c.Text(g.left - 3, g.top - (secondaryPerPrimary ? 4 + kLabelSize + 3 : 4), "TIME (s)");
  if (secondaryPerPrimary)
    c.Text(g.left + g.Width(), g.top - 4 - kLabelSize - 3, "SECONDARY CURRENT (A, through the CT)",
           1.0);
  // Where the checks end.
  const double x = g.X(checksTo);
  if (x > g.left && x < g.left + g.Width()) {
    c.SetColor(kLimitGrey);
    c.SetLineWidth(kGridWidth * 2);
    c.SetDash(kLimitDash);
    c.MoveTo(x, g.top);
    c.LineTo(x, g.top + g.Height());
    c.Stroke();
    c.SetDash({});
    c.Text(x - 2, g.top + kLabelSize + 2, "checks end " + ReadingText(checksTo) + " A", 1.0);
  }
  c.Restore();
}

void DrawOverlay(SheetCanvas& c, const GraphPlace& g, const Overlay& o) {
  c.Save();
  c.ClipTo(g.left, g.top, g.Width(), g.Height());
  SetStyle(c, o.style);
  for (const auto& line : o.lines) {
    if (line.empty()) continue;
    c.MoveTo(g.X(line[0].amps), g.Y(line[0].seconds));
    for (const AmpsTime& p : line) c.LineTo(g.X(p.amps), g.Y(p.seconds));
    c.Stroke();
  }
  for (const MarkerAt& m : o.markers)
    DrawMarker(c, o.style, m.shape, g.X(m.at.amps), g.Y(m.at.seconds), m.halfWidth);
  c.Restore();
}

void DrawLegendSample(SheetCanvas& c, const Overlay& o, double x, double y, double length) {
  c.Save();
  SetStyle(c, o.style);
  if (!o.lines.empty()) {
    c.MoveTo(x, y);
    c.LineTo(x + length, y);
    c.Stroke();
  }
  if (o.legendMarker != Marker::None)
    DrawMarker(c, o.style, o.legendMarker, x + length / 2, y, kMarkerHalfWidth);
  c.Restore();
}

}  // namespace ovcurve
