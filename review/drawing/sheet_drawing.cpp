#include "review/drawing/sheet_drawing.h"

#include <algorithm>
#include <string>

#include "analysis/settings_comparison.h"
#include "review/drawing/sheet_graph.h"

namespace ovcurve {

namespace {

constexpr double kPointsPerInch = 72;
constexpr double kPageWidth = 8.5 * kPointsPerInch, kPageHeight = 11 * kPointsPerInch;  // Letter
constexpr double kMargin = 0.4 * kPointsPerInch;
// The graph's top-left corner: room above for the heading, on the left for the time labels.
constexpr double kGraphLeft = kMargin + 26, kGraphTop = 1.45 * kPointsPerInch;
// Between the graph and the table on its right.
constexpr double kGutter = 20;
constexpr double kHeadingSize = 12, kTextSize = 8;
// Characters of one table row: label, the two values, the mark.
constexpr int kLabelChars = 29,  // "A) Underload Trip Current (%)", the longest
    kValueChars = 9, kRowChars = kLabelChars + 2 * kValueChars + 3;
// The sheet's fixed-width glyphs are kFixedAdvance of the type size wide in every canvas; the
// table's type is sized so its rows fit the column right of the graph, within readable
// bounds.
constexpr double kGlyphWidth = kFixedAdvance, kSmallestTable = 5, kLargestTable = 9;
// The mark beside every changed setting.
constexpr char kChangedMark[] = "*";

std::string Padded(const std::string& text, std::size_t width, bool right) {
  if (text.size() >= width) return text;
  const std::string pad(width - text.size(), ' ');
  return right ? pad + text : text + pad;
}

class SheetWriter {
 public:
  SheetWriter(SheetCanvas& canvas, const ReviewSheet& sheet) : canvas_(canvas), sheet_(sheet) {
    graph_.left = kGraphLeft;
    graph_.top = kGraphTop;
    graph_.perDecade = sheet.scale * kPointsPerInch;
    columnLeft_ = graph_.left + graph_.Width() + kGutter;
    tableSize_ = std::clamp((kPageWidth - kMargin - columnLeft_) / (kRowChars * kGlyphWidth),
                            kSmallestTable, kLargestTable);
  }

  void Draw() {
    const auto rows = CompareSettings(sheet_.asFound.settings, sheet_.asLeft.settings);
    const auto changed = std::count_if(rows.begin(), rows.end(),
                                       [](const SettingComparison& r) { return r.changed; });
    Heading(changed);
    DrawGraphGrid(canvas_, graph_, sheet_.fullLoadAmps);
    DrawGraphCurve(canvas_, graph_, sheet_.asFound.settings, CurveStyle::AsFound);
    DrawGraphCurve(canvas_, graph_, sheet_.asLeft.settings, CurveStyle::AsLeft);
    double y = Table(rows, changed);
    y = Legend(y);
    Signature(y);
  }

 private:
  void Heading(long changed) {
    canvas_.SetColor({0, 0, 0});
    canvas_.SetTypeSize(kHeadingSize);
    double y = kMargin + kHeadingSize;
    canvas_.Text(kMargin, y, "ORVELAN-3X SETTINGS REVIEW: AS FOUND AND AS LEFT");
    canvas_.SetTypeSize(kTextSize);
    y += kTextSize * 2;
    canvas_.Text(kMargin, y,
                 "As found: " + sheet_.asFound.name + "   modified " + sheet_.asFound.modified);
    y += kTextSize * 1.4;
    canvas_.Text(kMargin, y,
                 "As left:  " + sheet_.asLeft.name + "   modified " + sheet_.asLeft.modified);
    y += kTextSize * 1.8;
    canvas_.Text(kMargin, y,
                 changed == 0 ? "IDENTICAL: the two files hold the same settings."
                              : "CHANGED: " + std::to_string(changed) + " of 12 settings differ (" +
                                    kChangedMark + " in the table).");
  }

  double Table(const std::array<SettingComparison, kSettingCount>& rows, long changed) {
    canvas_.SetTypeSize(tableSize_);
    const double step = tableSize_ * 1.45;
    double y = graph_.top + tableSize_;
    canvas_.Text(columnLeft_, y,
                 Padded("Setting", kLabelChars, false) + " " +
                     Padded("As found", kValueChars, true) + " " +
                     Padded("As left", kValueChars, true));
    y += step * 0.4;
    canvas_.SetLineWidth(0.5);
    canvas_.MoveTo(columnLeft_, y);
    canvas_.LineTo(columnLeft_ + kRowChars * kGlyphWidth * tableSize_, y);
    canvas_.Stroke();
    for (const SettingComparison& r : rows) {
      y += step;
      canvas_.Text(
          columnLeft_, y,
          Padded(r.label, kLabelChars, false) + " " + Padded(r.asFound, kValueChars, true) + " " +
              Padded(r.asLeft, kValueChars, true) + " " + (r.changed ? kChangedMark : " "));
    }
    y += step * 1.5;
    canvas_.Text(
        columnLeft_, y,
        changed == 0 ? "No setting changed." : std::string(kChangedMark) + " changed setting");
    return y;
  }

  double Legend(double y) {
    const double sample = 30;
    for (const auto& [style, text] : {std::pair{CurveStyle::AsFound, "as found (dashed)"},
                                      std::pair{CurveStyle::AsLeft, "as left (solid)"}}) {
      y += tableSize_ * 2;
      canvas_.Save();
      SetCurveStyle(canvas_, style);
      canvas_.MoveTo(columnLeft_, y - tableSize_ / 3);
      canvas_.LineTo(columnLeft_ + sample, y - tableSize_ / 3);
      canvas_.Stroke();
      canvas_.Restore();
      canvas_.Text(columnLeft_ + sample + 6, y, text);
    }
    return y;
  }

  void Signature(double y) {
    y += tableSize_ * 5;
    canvas_.Text(columnLeft_, y, "Reviewed by: ______________________");
    y += tableSize_ * 3;
    canvas_.Text(columnLeft_, y, "Date:        ______________________");
  }

  SheetCanvas& canvas_;
  const ReviewSheet& sheet_;
  GraphBox graph_;
  double columnLeft_ = 0;
  double tableSize_ = kTextSize;
};

// The sheet's title in a viewer's window and document list.
std::string Title(const ReviewSheet& sheet) {
  return "Review: " + sheet.asFound.name + " / " + sheet.asLeft.name;
}

}  // namespace

SheetPage ReviewSheetPage(const ReviewSheet& sheet) {
  return {Title(sheet), {kPageWidth, kPageHeight}, [sheet](SheetCanvas& canvas) {
            SheetWriter(canvas, sheet).Draw();
          }};
}

}  // namespace ovcurve
