#include "study/sheet/study_sheet.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "analysis/number_output.h"
#include "study/sheet/study_graph.h"
#include "study/sheet/study_overlays.h"

namespace ovcurve {

namespace {

constexpr double kMargin = 0.4 * kPointsPerInch;

// The scales a sheet may take, in inches per decade, largest first: round values a ruler
// reads, down to where a decade is still wider than its labels.
constexpr double kScales[] = {2, 1.5, 1.25, 1, 0.75, 0.6, 0.5, 0.4, 0.3, 0.25, 0.2};

// Type sizes and the steps between lines, in points.
constexpr double kTitleSize = 13, kHeadSize = 7.5, kHeadStep = 10;
constexpr double kLegendSize = 7, kLegendStep = 9, kLegendSample = 26;
constexpr double kTableSize = 6.5, kTableStep = 8;
// A line of text set smaller to fit its width, never below this.
constexpr double kSmallestFitted = 4;
// The heading's lines under the title: files and date, the motor, the scale, the verdicts.
constexpr int kHeadLines = 4;
// Room for the time labels left of the graph, the current labels and title under it, and the
// secondary scale above it.
constexpr double kLeftLabels = 34, kUnderGraph = 30, kOverGraph = 22, kOverGraphNoCt = 8;
// Space between the blocks under the graph.
constexpr double kBlockGap = 10;
// The most rows the legend and the table take; what is beyond is counted in a last line.
constexpr std::size_t kMostLegendRows = 20, kMostTableRows = 40;
// The table's columns, in characters of its fixed-width face.
constexpr int kNameChars = 24, kVerdictChars = 8, kNumberChars = 12;

constexpr Color kBlack{0, 0, 0}, kFailRed{0.75, 0, 0};

std::string Padded(std::string text, std::size_t width, bool right) {
  if (text.size() > width) text = text.substr(0, width - 1) + "~";
  const std::string pad(width - text.size(), ' ');
  return right ? pad + text : text + pad;
}

std::string Title(const Study& study) {
  return study.title ? *study.title : "Motor protection study";
}

std::size_t LegendRows(std::size_t overlays) {
  return std::min((overlays + 1) / 2, kMostLegendRows);
}
std::size_t TableRows(std::size_t results) {
  return 1 + std::min(results, kMostTableRows) + (results > kMostTableRows ? 1 : 0);
}

// Where the parts of the sheet go.
struct Layout {
  SheetExtent page;
  GraphRange range;
  double headTop = kMargin;
  GraphPlace graph;
  double legendTop = 0, tableTop = 0;
};

Layout Arrange(const StudySheet& sheet) {
  Layout l;
  l.page = PaperExtent(sheet.paper);
  l.range = StudyGraphRange(sheet.study, sheet.settings);
  const double overGraph =
      sheet.study.ctPrimary && sheet.study.ctSecondary ? kOverGraph : kOverGraphNoCt;
  l.graph.left = kMargin + kLeftLabels;
  l.graph.top = kMargin + kTitleSize + 4 + kHeadLines * kHeadStep + overGraph;
  const std::size_t overlays = StudyOverlays(sheet.study, sheet.settings, l.range).size();
  const double under = kUnderGraph + kBlockGap + LegendRows(overlays) * kLegendStep + kBlockGap +
                       TableRows(sheet.results.size()) * kTableStep + kMargin;
  const double width = l.page.width - kMargin - l.graph.left;
  const double height = l.page.height - l.graph.top - under;
  const double across = l.range.highAmpsDecade - l.range.lowAmpsDecade;
  const double up = l.range.highTimeDecade - l.range.lowTimeDecade;
  l.graph.perDecade = kScales[std::size(kScales) - 1] * kPointsPerInch;
  for (double scale : kScales)
    if (scale * kPointsPerInch * across <= width && scale * kPointsPerInch * up <= height) {
      l.graph.perDecade = scale * kPointsPerInch;
      break;
    }
  l.graph.range = l.range;
  l.legendTop = l.graph.top + l.graph.Height() + kUnderGraph + kBlockGap;
  l.tableTop = l.legendTop + LegendRows(overlays) * kLegendStep + kBlockGap;
  return l;
}

class StudySheetWriter {
 public:
  StudySheetWriter(SheetCanvas& canvas, const StudySheet& sheet)
      : c_(canvas), s_(sheet), l_(Arrange(sheet)) {}

  void Draw() {
    const auto overlays = StudyOverlays(s_.study, s_.settings, l_.range);
    Heading();
    std::optional<double> ctRatio;
    if (s_.study.ctPrimary && s_.study.ctSecondary)
      ctRatio = *s_.study.ctSecondary / *s_.study.ctPrimary;
    DrawStudyGrid(c_, l_.graph, ctRatio, s_.study.HighestAmps());
    for (const Overlay& o : overlays) DrawOverlay(c_, l_.graph, o);
    Legend(overlays);
    Table();
  }

 private:
  // `text` at x, y in the current face, its type made smaller (within bounds) until it fits
  // `width`.
  void Fitted(double x, double y, const std::string& text, double size, double width) {
    c_.SetTypeSize(size);
    const double wide = c_.TextWidth(text);
    if (wide > width && wide > 0) c_.SetTypeSize(std::max(kSmallestFitted, size * width / wide));
    c_.Text(x, y, text);
    c_.SetTypeSize(size);
  }

  void Heading() {
    const double width = l_.page.width - 2 * kMargin;
    c_.SetColor(kBlack);
    c_.SetFace(Face::HelveticaBold);
    double y = l_.headTop + kTitleSize;
    Fitted(kMargin, y, Title(s_.study), kTitleSize, width);
    c_.SetFace(Face::Helvetica);
    y += kHeadStep + 2;
    Fitted(kMargin, y,
           "Study: " + s_.studyFile + "    Settings: " + s_.settingsFile + "    Date: " + s_.date,
           kHeadSize, width);
    const StudyMotor& m = s_.study.motor;
    std::string motor =
        "Motor: FLA " + ReadingText(m.fla) + " A, locked rotor " + ReadingText(m.lockedRotor) +
        " x FLA, starting " + ReadingText(m.StartingMultiple() * m.fla) + " A for " +
        ReadingText(m.accelerationTime) + " s at " + ReadingText(m.startingVoltage) + " % voltage";
    if (s_.study.ctPrimary && s_.study.ctSecondary)
      motor += "    CT " + ReadingText(*s_.study.ctPrimary) + ":" +
               ReadingText(*s_.study.ctSecondary) + " A";
    motor += "    Checks to " + ReadingText(s_.study.HighestAmps()) + " A" +
             (s_.study.faultCurrent ? " (fault current)" : " (100 x FLA)");
    y += kHeadStep;
    Fitted(kMargin, y, motor, kHeadSize, width);
    y += kHeadStep;
    char scale[160];
    std::snprintf(scale, sizeof scale,
                  "Scale: log-log, 1 decade = %s in on both axes (true scale when printed at "
                  "100 %%, not fitted to the page)",
                  ReadingText(l_.graph.perDecade / kPointsPerInch).c_str());
    Fitted(kMargin, y, scale, kHeadSize, width);
    y += kHeadStep;
    const auto failed = std::count_if(s_.results.begin(), s_.results.end(), [](const auto& r) {
      return r.verdict == CheckVerdict::Fail;
    });
    c_.SetFace(Face::HelveticaBold);
    if (failed) c_.SetColor(kFailRed);
    Fitted(kMargin, y,
           failed == 0 ? "Checks: every check passes"
                       : "Checks: " + std::to_string(failed) + " of " +
                             std::to_string(s_.results.size()) + " fail",
           kHeadSize, width);
    c_.SetColor(kBlack);
    c_.SetFace(Face::Courier);
  }

  void Legend(const std::vector<Overlay>& overlays) {
    const double column = (l_.page.width - 2 * kMargin) / 2;
    const std::size_t rows = LegendRows(overlays.size());
    c_.SetFace(Face::Helvetica);
    for (std::size_t i = 0; i < overlays.size() && i < 2 * rows; ++i) {
      const double x = kMargin + static_cast<double>(i / rows) * column;
      const double y = l_.legendTop + static_cast<double>(i % rows + 1) * kLegendStep;
      DrawLegendSample(c_, overlays[i], x, y - kLegendSize / 3, kLegendSample);
      c_.SetColor(kBlack);
      const bool last = i + 1 == 2 * rows && overlays.size() > 2 * rows;
      const std::string label =
          last ? "... and " + std::to_string(overlays.size() - i) + " more" : overlays[i].label;
      Fitted(x + kLegendSample + 5, y, label, kLegendSize, column - kLegendSample - 10);
    }
  }

  void Table() {
    const double width = l_.page.width - 2 * kMargin;
    c_.SetFace(Face::CourierBold);
    c_.SetColor(kBlack);
    double y = l_.tableTop + kTableStep;
    const std::string head =
        Padded("check", kNameChars, false) + " " + Padded("verdict", kVerdictChars, false) + " " +
        Padded("margin", kNumberChars, true) + " " + Padded("at", kNumberChars, true) + "  detail";
    Fitted(kMargin, y, head, kTableSize, width);
    c_.SetFace(Face::Courier);
    const std::size_t shown = std::min(s_.results.size(), kMostTableRows);
    for (std::size_t i = 0; i < shown; ++i) {
      const CheckResult& r = s_.results[i];
      y += kTableStep;
      c_.SetColor(r.verdict == CheckVerdict::Fail ? kFailRed : kBlack);
      const std::string row = Padded(r.name, kNameChars, false) + " " +
                              Padded(CheckVerdictName(r.verdict), kVerdictChars, false) + " " +
                              Padded(CheckMarginText(r), kNumberChars, true) + " " +
                              Padded(CheckAtText(r), kNumberChars, true) + "  ";
      // The detail takes what is left of the line; the whole of it is in `ovcurve study`.
      c_.SetTypeSize(kTableSize);
      const double left = width - c_.TextWidth(row);
      const std::size_t room =
          left > 0 ? static_cast<std::size_t>(left / (kFixedAdvance * kTableSize)) : 0;
      const std::string detail = r.detail.size() <= room
                                     ? r.detail
                                     : (room > 3 ? r.detail.substr(0, room - 3) + "..." : "");
      c_.Text(kMargin, y, row + detail);
    }
    c_.SetColor(kBlack);
    if (s_.results.size() > shown) {
      y += kTableStep;
      c_.Text(kMargin, y,
              "... and " + std::to_string(s_.results.size() - shown) +
                  " more checks: ovcurve study lists them all");
    }
  }

  SheetCanvas& c_;
  const StudySheet& s_;
  Layout l_;
};

}  // namespace

double StudySheetInchesPerDecade(const StudySheet& sheet) {
  return Arrange(sheet).graph.perDecade / kPointsPerInch;
}

SheetPage StudySheetPage(const StudySheet& sheet) {
  std::string title = Title(sheet.study) + " (" + sheet.studyFile + ")";
  return {std::move(title), PaperExtent(sheet.paper),
          [sheet](SheetCanvas& canvas) { StudySheetWriter(canvas, sheet).Draw(); }};
}

}  // namespace ovcurve
