#include "test_report/drawing/report_graph.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "analysis/number_output.h"

namespace ovcurve {

namespace {

// Time across the printouts' five decades, 0.01 s to 1000 s.
constexpr int kLowestTimeDecade = -2, kHighestTimeDecade = 3;
// Currents keep within these decades whatever the motor: 0.001 x 0.01 A up to 1e6 x 100 kA.
constexpr double kLowestCurrentDecade = -6, kHighestCurrentDecade = 12;
// Room around the frame for the labels, in points: the time labels on the left, "TIME (s)"
// above, the primary and secondary current labels and the axis title below, and the legend.
constexpr double kLeftRoom = 34, kTopRoom = 12, kRightRoom = 8, kBelowRoom = 34, kLegendRoom = 16;
constexpr double kLabelSize = 7, kLegendSize = 7;
// The secondary scale's name ends clear of its first label, which is centred on the frame.
constexpr double kSecondaryLabelGap = 12;
constexpr double kGridWidth = 0.3, kDecadeWidth = 0.6, kFrameWidth = 1.0, kCurveWidth = 1.2,
                 kMarkerWidth = 1.0, kFailWidth = 1.4;
// Half the side of a pass's square and of a fail's cross.
constexpr double kMarkerHalf = 2.8;

constexpr Color kBlack{0, 0, 0}, kGrid{0.6, 0.6, 0.6}, kBand{0.82, 0.82, 0.82}, kFail{0.75, 0, 0},
    kSecondaryText{0.35, 0.35, 0.35};

int DecadeOf(double value, bool up) {
  const double log = std::log10(value);
  const double whole = up ? std::ceil(log) : std::floor(log);
  // NaN, infinities and far-off values alike end within the bounds before the conversion.
  return static_cast<int>(
      std::clamp(std::isfinite(whole) ? whole : 0.0, kLowestCurrentDecade, kHighestCurrentDecade));
}

class GraphWriter {
 public:
  GraphWriter(SheetCanvas& canvas, const ReportGraphBox& box, const RelayTestReport& report)
      : c_(canvas), r_(report) {
    left_ = box.left + kLeftRoom;
    top_ = box.top + kTopRoom;
    width_ = box.width - kLeftRoom - kRightRoom;
    height_ = box.height - kTopRoom - kBelowRoom - kLegendRoom;
    legendY_ = box.top + box.height - kLegendSize / 2;
    double least = r_.fullLoadAmps, most = r_.fullLoadAmps;
    for (const BandPoint& p : r_.curve)
      least = std::min(least, p.amps), most = std::max(most, p.amps);
    for (const MeasuredPoint& p : r_.measured)
      least = std::min(least, p.amps), most = std::max(most, p.amps);
    low_ = DecadeOf(least, false);
    high_ = std::max(DecadeOf(most, true), low_ + 1);
  }

  void Draw() {
    Grid();
    c_.Save();
    c_.ClipTo(left_, top_, width_, height_);
    Band();
    Curve();
    c_.Restore();
    Measured();
    Legend();
  }

 private:
  double X(double amps) const {
    const double x = (std::log10(amps) - low_) / (high_ - low_);
    return left_ + std::clamp(std::isfinite(x) ? x : 0.0, 0.0, 1.0) * width_;
  }
  double Y(double seconds) const {
    const double y =
        (std::log10(seconds) - kLowestTimeDecade) / (kHighestTimeDecade - kLowestTimeDecade);
    // A time of 0 (an earliest edge at nothing) lies on the bottom edge.
    return top_ + height_ - std::clamp(std::isfinite(y) ? y : 0.0, 0.0, 1.0) * height_;
  }

  void Grid() {
    c_.Save();
    c_.SetColor(kGrid);
    c_.SetLineWidth(kGridWidth);
    for (int e = low_; e < high_; ++e)
      for (int m = 2; m <= 9; ++m) Vertical(m * std::pow(10.0, e));
    for (int e = kLowestTimeDecade; e < kHighestTimeDecade; ++e)
      for (int m = 2; m <= 9; ++m) Horizontal(m * std::pow(10.0, e));
    c_.Stroke();
    c_.SetColor(kBlack);
    c_.SetLineWidth(kDecadeWidth);
    for (int e = low_ + 1; e < high_; ++e) Vertical(std::pow(10.0, e));
    for (int e = kLowestTimeDecade + 1; e < kHighestTimeDecade; ++e) Horizontal(std::pow(10.0, e));
    c_.Stroke();
    c_.SetLineWidth(kFrameWidth);
    c_.Rectangle(left_, top_, width_, height_);
    c_.Stroke();

    c_.SetFace(Face::Helvetica);
    c_.SetTypeSize(kLabelSize);
    const double below = top_ + height_;
    for (int e = low_; e <= high_; ++e)
      c_.Text(X(std::pow(10.0, e)), below + kLabelSize + 2, ReadingText(std::pow(10.0, e)), 0.5);
    double title = below + 2 * kLabelSize + 6;
    if (r_.transformer) {
      c_.SetColor(kSecondaryText);
      const double ratio = r_.transformer->second / r_.transformer->first;
      for (int e = low_; e <= high_; ++e)
        c_.Text(X(std::pow(10.0, e)), below + 2 * kLabelSize + 4,
                ReadingText(std::pow(10.0, e) * ratio), 0.5);
      c_.Text(left_ - kSecondaryLabelGap, below + 2 * kLabelSize + 4, "sec. A", 1.0);
      c_.SetColor(kBlack);
      title += kLabelSize + 2;
    }
    c_.Text(left_ + width_ / 2, title,
            r_.transformer ? "CURRENT (A primary; secondary A in grey)" : "CURRENT (A primary)",
            0.5);
    for (int e = kLowestTimeDecade; e <= kHighestTimeDecade; ++e)
      c_.Text(left_ - 3, Y(std::pow(10.0, e)) + kLabelSize / 3, ReadingText(std::pow(10.0, e)),
              1.0);
    c_.Text(left_ - 3, top_ - 4, "TIME (s)");
    c_.Restore();
  }

  void Vertical(double amps) {
    c_.MoveTo(X(amps), top_);
    c_.LineTo(X(amps), top_ + height_);
  }
  void Horizontal(double seconds) {
    c_.MoveTo(left_, Y(seconds));
    c_.LineTo(left_ + width_, Y(seconds));
  }

  // The latest edge from left to right, then the earliest back: one shape between them.
  void Band() {
    if (r_.curve.empty()) return;
    c_.SetColor(kBand);
    c_.MoveTo(X(r_.curve.front().amps), Y(r_.curve.front().latest));
    for (const BandPoint& p : r_.curve) c_.LineTo(X(p.amps), Y(p.latest));
    for (auto p = r_.curve.rbegin(); p != r_.curve.rend(); ++p)
      c_.LineTo(X(p->amps), Y(p->earliest));
    c_.Fill();
  }

  void Curve() {
    if (r_.curve.empty()) return;
    c_.SetColor(kBlack);
    c_.SetLineWidth(kCurveWidth);
    c_.MoveTo(X(r_.curve.front().amps), Y(r_.curve.front().seconds));
    for (const BandPoint& p : r_.curve) c_.LineTo(X(p.amps), Y(p.seconds));
    c_.Stroke();
  }

  void Pass(double x, double y) {
    c_.SetColor(kBlack);
    c_.SetLineWidth(kMarkerWidth);
    c_.Rectangle(x - kMarkerHalf, y - kMarkerHalf, 2 * kMarkerHalf, 2 * kMarkerHalf);
    c_.Stroke();
  }
  void Fail(double x, double y) {
    c_.SetColor(kFail);
    c_.SetLineWidth(kFailWidth);
    c_.MoveTo(x - kMarkerHalf, y - kMarkerHalf);
    c_.LineTo(x + kMarkerHalf, y + kMarkerHalf);
    c_.MoveTo(x - kMarkerHalf, y + kMarkerHalf);
    c_.LineTo(x + kMarkerHalf, y - kMarkerHalf);
    c_.Stroke();
  }

  // A shot without a trip sits on the top edge: it outlasted the graph.
  void Measured() {
    c_.Save();
    for (const MeasuredPoint& p : r_.measured) {
      const double x = X(p.amps), y = p.seconds ? Y(*p.seconds) : top_;
      if (p.verdict == Verdict::Fail)
        Fail(x, y);
      else
        Pass(x, y);
    }
    c_.Restore();
  }

  void Legend() {
    c_.Save();
    c_.SetFace(Face::Helvetica);
    c_.SetTypeSize(kLegendSize);
    double x = left_;
    const double y = legendY_, mid = legendY_ - kLegendSize / 3;
    c_.SetColor(kBand);
    c_.Rectangle(x, mid - 3, 18, 6);
    c_.Fill();
    x = Label(x + 22, y, "tolerance band");
    c_.SetColor(kBlack);
    c_.SetLineWidth(kCurveWidth);
    c_.MoveTo(x, mid);
    c_.LineTo(x + 18, mid);
    c_.Stroke();
    x = Label(x + 22, y, "expected trip (" + CheckedAgainstName() + ")");
    Pass(x + kMarkerHalf, mid);
    x = Label(x + 2 * kMarkerHalf + 4, y, "measured, pass");
    Fail(x + kMarkerHalf, mid);
    x = Label(x + 2 * kMarkerHalf + 4, y, "measured, fail");
    Label(x, y, "(no trip: on the top edge)");
    c_.Restore();
  }

  double Label(double x, double y, const std::string& text) {
    c_.SetColor(kBlack);
    c_.Text(x, y, text);
    return x + c_.TextWidth(text) + 10;
  }

  std::string CheckedAgainstName() const {
    return r_.checkedAgainst.substr(0, r_.checkedAgainst.rfind(" ("));
  }

  SheetCanvas& c_;
  const RelayTestReport& r_;
  double left_ = 0, top_ = 0, width_ = 0, height_ = 0, legendY_ = 0;
  int low_ = 0, high_ = 1;
};

}  // namespace

void DrawReportGraph(SheetCanvas& canvas, const ReportGraphBox& box,
                     const RelayTestReport& report) {
  GraphWriter(canvas, box, report).Draw();
}

}  // namespace ovcurve
