#include "review/drawing/sheet_drawing.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <algorithm>
#include <memory>
#include <string>

#include "analysis/settings_comparison.h"
#include "review/drawing/sheet_graph.h"

namespace ovcurve {

namespace {

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;
using Context = std::unique_ptr<cairo_t, decltype(&cairo_destroy)>;

constexpr double kPointsPerInch = 72;
constexpr double kPageWidth = 8.5 * kPointsPerInch, kPageHeight = 11 * kPointsPerInch;  // Letter
constexpr double kMargin = 0.4 * kPointsPerInch;
// The graph's top-left corner: room above for the heading, on the left for the time labels.
constexpr double kGraphLeft = kMargin + 26, kGraphTop = 1.45 * kPointsPerInch;
// Between the graph and the table on its right.
constexpr double kGutter = 20;
constexpr double kHeadingSize = 12, kTextSize = 8;
// Characters of one table row: label, the two values, the mark.
constexpr int kLabelChars = 28,  // "B) Underload Start Delay (s)"
    kValueChars = 9, kRowChars = kLabelChars + 2 * kValueChars + 3;
// A monospaced glyph is about 0.6 of its size wide; the table's type is sized so its rows
// fit the column right of the graph, within readable bounds.
constexpr double kGlyphWidth = 0.6, kSmallestTable = 5, kLargestTable = 9;
// The mark beside every changed setting.
constexpr char kChangedMark[] = "*";

const char kFontFamily[] = "monospace";

std::string Padded(const std::string& text, std::size_t width, bool right) {
  if (text.size() >= width) return text;
  const std::string pad(width - text.size(), ' ');
  return right ? pad + text : text + pad;
}

void Line(cairo_t* cr, double x, double y, const std::string& text) {
  cairo_move_to(cr, x, y);
  cairo_show_text(cr, text.c_str());
}

class SheetWriter {
 public:
  SheetWriter(cairo_t* cr, const ReviewSheet& sheet) : cr_(cr), sheet_(sheet) {
    graph_.left = kGraphLeft;
    graph_.top = kGraphTop;
    graph_.perDecade = sheet.scale * kPointsPerInch;
    columnLeft_ = graph_.left + graph_.Width() + kGutter;
    tableSize_ = std::clamp((kPageWidth - kMargin - columnLeft_) / (kRowChars * kGlyphWidth),
                            kSmallestTable, kLargestTable);
  }

  void Draw() {
    cairo_select_font_face(cr_, kFontFamily, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    const auto rows = CompareSettings(sheet_.asFound.settings, sheet_.asLeft.settings);
    const auto changed = std::count_if(rows.begin(), rows.end(),
                                       [](const SettingComparison& r) { return r.changed; });
    Heading(changed);
    DrawGraphGrid(cr_, graph_, sheet_.fullLoadAmps);
    DrawGraphCurve(cr_, graph_, sheet_.asFound.settings, CurveStyle::AsFound);
    DrawGraphCurve(cr_, graph_, sheet_.asLeft.settings, CurveStyle::AsLeft);
    double y = Table(rows, changed);
    y = Legend(y);
    Signature(y);
  }

 private:
  void Heading(long changed) {
    cairo_set_source_rgb(cr_, 0, 0, 0);
    cairo_set_font_size(cr_, kHeadingSize);
    double y = kMargin + kHeadingSize;
    Line(cr_, kMargin, y, "ORVELAN-3X SETTINGS REVIEW: AS FOUND AND AS LEFT");
    cairo_set_font_size(cr_, kTextSize);
    y += kTextSize * 2;
    Line(cr_, kMargin, y,
         "As found: " + sheet_.asFound.name + "   modified " + sheet_.asFound.modified);
    y += kTextSize * 1.4;
    Line(cr_, kMargin, y,
         "As left:  " + sheet_.asLeft.name + "   modified " + sheet_.asLeft.modified);
    y += kTextSize * 1.8;
    Line(cr_, kMargin, y,
         changed == 0 ? "IDENTICAL: the two files hold the same settings."
                      : "CHANGED: " + std::to_string(changed) + " of 12 settings differ (" +
                            kChangedMark + " in the table).");
  }

  double Table(const std::array<SettingComparison, kSettingCount>& rows, long changed) {
    cairo_set_font_size(cr_, tableSize_);
    const double step = tableSize_ * 1.45;
    double y = graph_.top + tableSize_;
    Line(cr_, columnLeft_, y,
         Padded("Setting", kLabelChars, false) + " " + Padded("As found", kValueChars, true) + " " +
             Padded("As left", kValueChars, true));
    y += step * 0.4;
    cairo_set_line_width(cr_, 0.5);
    cairo_move_to(cr_, columnLeft_, y);
    cairo_line_to(cr_, columnLeft_ + kRowChars * kGlyphWidth * tableSize_, y);
    cairo_stroke(cr_);
    for (const SettingComparison& r : rows) {
      y += step;
      Line(cr_, columnLeft_, y,
           Padded(r.label, kLabelChars, false) + " " + Padded(r.asFound, kValueChars, true) + " " +
               Padded(r.asLeft, kValueChars, true) + " " + (r.changed ? kChangedMark : " "));
    }
    y += step * 1.5;
    Line(cr_, columnLeft_, y,
         changed == 0 ? "No setting changed." : std::string(kChangedMark) + " changed setting");
    return y;
  }

  double Legend(double y) {
    const double sample = 30;
    for (const auto& [style, text] : {std::pair{CurveStyle::AsFound, "as found (dashed)"},
                                      std::pair{CurveStyle::AsLeft, "as left (solid)"}}) {
      y += tableSize_ * 2;
      cairo_save(cr_);
      SetCurveStyle(cr_, style);
      cairo_move_to(cr_, columnLeft_, y - tableSize_ / 3);
      cairo_line_to(cr_, columnLeft_ + sample, y - tableSize_ / 3);
      cairo_stroke(cr_);
      cairo_restore(cr_);
      Line(cr_, columnLeft_ + sample + 6, y, text);
    }
    return y;
  }

  void Signature(double y) {
    y += tableSize_ * 5;
    Line(cr_, columnLeft_, y, "Reviewed by: ______________________");
    y += tableSize_ * 3;
    Line(cr_, columnLeft_, y, "Date:        ______________________");
  }

  cairo_t* cr_;
  const ReviewSheet& sheet_;
  GraphBox graph_;
  double columnLeft_ = 0;
  double tableSize_ = kTextSize;
};

// Whether the drawing (cr may be null once it is released) and the surface are sound.
bool Finished(cairo_t* cr, cairo_surface_t* surface, const std::string& path,
              std::string& problem) {
  cairo_status_t status = cr ? cairo_status(cr) : CAIRO_STATUS_SUCCESS;
  if (status == CAIRO_STATUS_SUCCESS) status = cairo_surface_status(surface);
  if (status != CAIRO_STATUS_SUCCESS) {
    problem = "cannot draw " + path + ": " + cairo_status_to_string(status);
    return false;
  }
  return true;
}

}  // namespace

bool DrawReviewSheet(const ReviewSheet& sheet, SheetFormat format, const std::string& path,
                     std::string& problem) {
  if (format == SheetFormat::Pdf) {
    Surface pdf(cairo_pdf_surface_create(path.c_str(), kPageWidth, kPageHeight),
                cairo_surface_destroy);
    cairo_pdf_surface_set_metadata(pdf.get(), CAIRO_PDF_METADATA_CREATOR, "ovcurve");
    Context cr(cairo_create(pdf.get()), cairo_destroy);
    SheetWriter(cr.get(), sheet).Draw();
    cairo_show_page(cr.get());
    if (!Finished(cr.get(), pdf.get(), path, problem)) return false;
    cr.reset();
    cairo_surface_finish(pdf.get());
    return Finished(nullptr, pdf.get(), path, problem);
  }
  const double pixels = kSheetPngDpi / kPointsPerInch;
  Surface image(
      cairo_image_surface_create(CAIRO_FORMAT_RGB24, static_cast<int>(kPageWidth * pixels),
                                 static_cast<int>(kPageHeight * pixels)),
      cairo_surface_destroy);
  Context cr(cairo_create(image.get()), cairo_destroy);
  cairo_set_source_rgb(cr.get(), 1, 1, 1);
  cairo_paint(cr.get());
  cairo_scale(cr.get(), pixels, pixels);
  SheetWriter(cr.get(), sheet).Draw();
  if (!Finished(cr.get(), image.get(), path, problem)) return false;
  const cairo_status_t written = cairo_surface_write_to_png(image.get(), path.c_str());
  if (written != CAIRO_STATUS_SUCCESS) {
    problem = "cannot write " + path + ": " + cairo_status_to_string(written);
    return false;
  }
  return true;
}

}  // namespace ovcurve
