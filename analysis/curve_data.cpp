#include "analysis/curve_data.h"

#include <cmath>
#include <cstdio>

#include "analysis/number_output.h"
#include "errors/shown_text.h"
#include "exact/log10.h"
#include "exact/single_precision.h"
#include "model/display_mode.h"
#include "model/graph_geometry.h"

namespace ovcurve {

float CurrentUnit::Of(float multiple) const {
  return fullLoadAmps ? ToSingle(multiple * *fullLoadAmps) : multiple;
}

std::string CurveCsv(const std::vector<CurveFeature>& features, const CurrentUnit& unit) {
  std::string out = "current,time,element\n";
  for (const CurveFeature& f : features)
    for (const CurvePoint& p : f.points)
      out += ShortestText(unit.Of(p.current)) + "," + ShortestText(p.time) + "," +
             std::string(f.element) + "\n";
  return out;
}

std::string CurveJson(const std::vector<CurveFeature>& features, const CurrentUnit& unit) {
  std::string out = "[";
  for (std::size_t i = 0; i < features.size(); ++i) {
    out += i == 0 ? "\n  " : ",\n  ";
    out += "{\"element\": \"" + std::string(features[i].element) + "\", \"points\": [";
    for (std::size_t j = 0; j < features[i].points.size(); ++j) {
      const CurvePoint& p = features[i].points[j];
      if (j) out += ", ";
      out += "[" + ShortestText(unit.Of(p.current)) + ", " + ShortestText(p.time) + "]";
    }
    out += "]}";
  }
  out += features.empty() ? "]\n" : "\n]\n";
  return out;
}

namespace {

// Room around the graph for the decade labels and the axis titles, in SVG units (a unit
// is one screen pixel).
constexpr double kLeftMargin = 70, kRightMargin = 20, kTopMargin = 30, kBottomMargin = 50;

class SvgGraph {
 public:
  SvgGraph() : d_(DisplayModeFor(ScreenMode::Vga)) {}

  double Width() const { return d_.graphWidth; }
  double Height() const { return d_.graphHeight; }
  // Graph positions of a current and a time, unrounded, from the bottom-left corner.
  double X(double current) const { return (std::log10(current) + 1) * d_.pixelsPerDecade; }
  double Y(double time) const {
    return (std::log10(time) + 2) * d_.pixelsPerDecade * double{d_.verticalScale};
  }
  // SVG coordinates of graph positions.
  std::string At(double x, double y) const {
    char text[64];
    std::snprintf(text, sizeof text, "%.2f,%.2f", kLeftMargin + x, kTopMargin + Height() - y);
    return text;
  }
  // The screen's full grid: lines at 1 to 9 of each decade while the screen's rounded
  // offset stays inside the graph.
  template <typename Line>
  void Grid(double first, bool vertical, Line line) const {
    const int limit = vertical ? d_.graphWidth : d_.graphHeight;
    for (double decade = first;; decade *= 10)
      for (int m = 1; m <= 9; ++m) {
        const float value = static_cast<float>(m * decade);
        const auto offset = vertical ? TryCurrentToX(d_, value) : TryTimeToY(d_, value);
        if (!offset || *offset >= limit) return;
        line(vertical ? X(value) : Y(value));
      }
  }

 private:
  DisplayMode d_;
};

// `text` as XML character data: markup characters as references, and what XML cannot hold
// at all (control characters, U+FFFE and U+FFFF, bytes that are not UTF-8) as "?", as the
// review sheet shows them. The title is a file's name, which may hold any byte.
std::string Escaped(const std::string& text) {
  std::string out;
  for (std::size_t at = 0; at < text.size();) {
    const Utf8Character c = Utf8CharacterAt(text, at);
    if (!c.wellFormed || IsControlCharacter(c.code) || c.code == 0xFFFE || c.code == 0xFFFF)
      out += '?';
    else if (c.code == '&')
      out += "&amp;";
    else if (c.code == '<')
      out += "&lt;";
    else if (c.code == '>')
      out += "&gt;";
    else if (c.code == '"')
      out += "&quot;";
    else
      out.append(text, at, c.length);
    at += c.length;
  }
  return out;
}

std::string Text(double x, double y, const char* anchor, const std::string& text) {
  char head[128];
  std::snprintf(head, sizeof head, "<text x=\"%.2f\" y=\"%.2f\" text-anchor=\"%s\">", x, y, anchor);
  return head + Escaped(text) + "</text>\n";
}

std::string Line(const std::string& from, const std::string& to, const char* cls) {
  const auto split = [](const std::string& at, char which) {
    const auto comma = at.find(',');
    return which == 'x' ? at.substr(0, comma) : at.substr(comma + 1);
  };
  return "<line class=\"" + std::string(cls) + "\" x1=\"" + split(from, 'x') + "\" y1=\"" +
         split(from, 'y') + "\" x2=\"" + split(to, 'x') + "\" y2=\"" + split(to, 'y') + "\"/>\n";
}

}  // namespace

std::string CurveSvg(const std::vector<CurveFeature>& features, const CurrentUnit& unit,
                     const std::string& title) {
  const SvgGraph g;
  char head[512];
  std::snprintf(head, sizeof head,
                "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%.0f\" height=\"%.0f\" "
                "viewBox=\"0 0 %.0f %.0f\">\n",
                kLeftMargin + g.Width() + kRightMargin, kTopMargin + g.Height() + kBottomMargin,
                kLeftMargin + g.Width() + kRightMargin, kTopMargin + g.Height() + kBottomMargin);
  std::string out = head;
  out += "<title>" + Escaped(title) +
         "</title>\n"
         "<style>line.grid{stroke:#c04040;stroke-width:0.5} "
         "polyline.curve{fill:none;stroke:#000;stroke-width:1.5} "
         "line.marker{stroke:#008000;stroke-width:1.5} "
         "text{font-family:monospace;font-size:11px}</style>\n"
         "<defs><clipPath id=\"graph\"><rect x=\"" +
         std::to_string(kLeftMargin) + "\" y=\"" + std::to_string(kTopMargin) + "\" width=\"" +
         std::to_string(g.Width()) + "\" height=\"" + std::to_string(g.Height()) +
         "\"/></clipPath></defs>\n"
         "<rect x=\"" +
         std::to_string(kLeftMargin) + "\" y=\"" + std::to_string(kTopMargin) + "\" width=\"" +
         std::to_string(g.Width()) + "\" height=\"" + std::to_string(g.Height()) +
         "\" fill=\"#fff\" stroke=\"#c04040\" stroke-width=\"1.5\"/>\n";
  g.Grid(0.1, true, [&](double x) { out += Line(g.At(x, 0), g.At(x, g.Height()), "grid"); });
  g.Grid(0.01, false, [&](double y) { out += Line(g.At(0, y), g.At(g.Width(), y), "grid"); });

  const double below = kTopMargin + g.Height() + 16;
  for (double current : {0.1, 1.0, 10.0, 100.0})
    out += Text(kLeftMargin + g.X(current), below, "middle",
                unit.fullLoadAmps ? ShortestText(unit.Of(static_cast<float>(current)))
                                  : DecadeText(current));
  for (double time : {0.01, 0.1, 1.0, 10.0, 100.0})
    out += Text(kLeftMargin - 6, kTopMargin + g.Height() - g.Y(time) + 4, "end", DecadeText(time));
  out += Text(kLeftMargin + g.Width() / 2, below + 20, "middle",
              unit.fullLoadAmps ? "CURRENT (A)" : "CURRENT (x FLA)");
  out += Text(kLeftMargin, kTopMargin - 12, "start", "TIME (sec)   " + title);

  out += "<g clip-path=\"url(#graph)\">\n";
  for (const CurveFeature& f : features) {
    if (f.points.size() == 1) {
      const CurvePoint& p = f.points[0];
      const double x = g.X(p.current), y = g.Y(p.time), a = MarkerHalfLength(f.element);
      out += Line(g.At(x - a, y), g.At(x + a, y), "marker");
      if (f.element == "stall") out += Line(g.At(x, y - a), g.At(x, y + a), "marker");
      continue;
    }
    out += "<polyline class=\"curve\" data-element=\"" + std::string(f.element) + "\" points=\"";
    for (const CurvePoint& p : f.points) out += g.At(g.X(p.current), g.Y(p.time)) + " ";
    out += "\"/>\n";
  }
  out += "</g>\n</svg>\n";
  return out;
}

}  // namespace ovcurve
