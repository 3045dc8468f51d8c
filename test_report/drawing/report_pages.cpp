#include "test_report/drawing/report_pages.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "test_report/drawing/report_graph.h"
#include "test_report/shot_table.h"

namespace ovcurve {

namespace {

constexpr double kMargin = 0.5 * kPointsPerInch;
constexpr double kHeadingSize = 14, kTitleSize = 11, kVerdictSize = 12, kSectionSize = 9,
                 kFieldSize = 8, kShotSize = 7, kFooterSize = 7;
// Baseline to baseline, as a multiple of the type size.
constexpr double kLeading = 1.25;
// Room at the foot of each page for its footer.
constexpr double kFooterRoom = 16;
// The lines the close of the shots takes (the note, the verdict, two lines to sign, with room
// to write), in the shots' own lines.
constexpr std::size_t kClosingLines = 16;
// Characters of the title block's labels ("Current transformer:") and of the settings table.
constexpr std::size_t kLabelChars = 21, kSettingChars = 28, kValueChars = 9;
// The most lines a title block's value takes.
constexpr std::size_t kMostFieldLines = 3;
// Where the tester writes by hand.
constexpr const char* kBlank = "______________________________";
constexpr const char* kHeading = "ORVELAN-3X RELAY TEST REPORT";
constexpr const char* kChangedMark = "*";

constexpr Color kBlack{0, 0, 0}, kFailColor{0.75, 0, 0};

std::string Padded(const std::string& text, std::size_t width, bool right = false) {
  if (text.size() >= width) return text;
  const std::string pad(width - text.size(), ' ');
  return right ? pad + text : text + pad;
}

std::string VerdictLine(const RelayTestReport& r) {
  return "Overall verdict: " + OverallVerdictText(r.verdict);
}

// What every page shares: the paper, the pages' count, the footer.
struct Layout {
  SheetExtent paper;
  std::size_t pageCount = 1;
  double Right() const { return paper.width - kMargin; }
  double Bottom() const { return paper.height - kMargin - kFooterRoom; }
  // Characters of Courier at `size` across the page between the margins.
  std::size_t CharsAcross(double size) const {
    const double chars = std::floor((paper.width - 2 * kMargin) / (kFixedAdvance * size));
    return static_cast<std::size_t>(std::clamp(chars, 1.0, 1000.0));
  }
};

void Footer(SheetCanvas& c, const Layout& layout, const RelayTestReport& r, std::size_t page) {
  c.SetColor(kBlack);
  c.SetFace(Face::Helvetica);
  c.SetTypeSize(kFooterSize);
  const double y = layout.paper.height - kMargin;
  c.Text(kMargin, y, "ORVELAN-3X relay test report: " + r.title);
  c.Text(layout.Right(), y,
         "page " + std::to_string(page) + " of " + std::to_string(layout.pageCount), 1.0);
}

class FirstPage {
 public:
  FirstPage(SheetCanvas& c, const Layout& layout, const RelayTestReport& r)
      : c_(c), layout_(layout), r_(r) {}

  void Draw() {
    double y = Heading();
    y = Fields(y);
    y = Settings(y);
    const double top = y + kFieldSize;
    DrawReportGraph(c_, {kMargin, top, layout_.Right() - kMargin, layout_.Bottom() - top}, r_);
    Footer(c_, layout_, r_, 1);
  }

 private:
  double Heading() {
    double y = kMargin + kHeadingSize;
    c_.SetColor(kBlack);
    c_.SetFace(Face::HelveticaBold);
    c_.SetTypeSize(kHeadingSize);
    c_.Text(kMargin, y, kHeading);
    c_.SetTypeSize(kVerdictSize);
    if (r_.verdict == OverallVerdict::Fail) c_.SetColor(kFailColor);
    c_.Text(layout_.Right(), y, VerdictLine(r_), 1.0);
    c_.SetColor(kBlack);
    y += kTitleSize * 1.6;
    c_.SetFace(Face::Helvetica);
    c_.SetTypeSize(kTitleSize);
    c_.Text(kMargin, y, r_.title);
    c_.SetTypeSize(kSectionSize);
    c_.Text(layout_.Right(), y, ShotCountText(r_), 1.0);
    return y + kTitleSize * 0.8;
  }

  double Fields(double y) {
    c_.SetFace(Face::Courier);
    c_.SetTypeSize(kFieldSize);
    const std::size_t across = layout_.CharsAcross(kFieldSize);
    const std::size_t room = across > kLabelChars ? across - kLabelChars : 1;
    for (const TitleField& f : r_.fields) {
      auto lines = WrapWords(f.value.empty() ? kBlank : f.value, room);
      // A long path wraps; past a few lines the rest of it would crowd out the curve.
      if (lines.size() > kMostFieldLines) lines.resize(kMostFieldLines);
      for (std::size_t i = 0; i < lines.size(); ++i) {
        y += kFieldSize * kLeading;
        c_.Text(kMargin, y, Padded(i == 0 ? f.label + ":" : "", kLabelChars) + lines[i]);
      }
    }
    // Room to write in, each blank on a line of its own.
    for (const std::string& blank : r_.blanks) {
      y += kFieldSize * 2.2;
      c_.Text(kMargin, y, Padded(blank + ":", kLabelChars) + kBlank);
    }
    return y;
  }

  double Settings(double y) {
    y += kSectionSize * 2.4;
    c_.SetFace(Face::HelveticaBold);
    c_.SetTypeSize(kSectionSize);
    c_.Text(kMargin, y, r_.hasAsLeft ? "Settings as found and as left" : "Settings as found");
    c_.SetFace(Face::Courier);
    c_.SetTypeSize(kFieldSize);
    const double step = kFieldSize * kLeading;
    y += step * 1.2;
    std::string header =
        Padded("Setting", kSettingChars) + " " + Padded("As found", kValueChars, true);
    if (r_.hasAsLeft) header += " " + Padded("As left", kValueChars, true);
    c_.Text(kMargin, y, header);
    c_.SetLineWidth(0.5);
    c_.MoveTo(kMargin, y + step * 0.35);
    c_.LineTo(kMargin + (header.size() + 2) * kFixedAdvance * kFieldSize, y + step * 0.35);
    c_.Stroke();
    y += step * 0.3;
    for (const SettingComparison& s : r_.settings) {
      y += step;
      std::string line =
          Padded(s.label, kSettingChars) + " " + Padded(s.asFound, kValueChars, true);
      if (r_.hasAsLeft)
        line += " " + Padded(s.asLeft, kValueChars, true) + " " + (s.changed ? kChangedMark : "");
      c_.Text(kMargin, y, line);
    }
    y += step * 1.4;
    c_.SetFace(Face::Helvetica);
    c_.Text(kMargin, y,
            !r_.hasAsLeft ? "As left not given: the relay was left with the settings as found."
            : r_.changedSettings == 0
                ? "UNCHANGED: the relay was left with the settings as found."
                : "CHANGED: " + std::to_string(r_.changedSettings) + " of 12 settings differ (" +
                      kChangedMark + " in the table); the shots are held to the settings as left.");
    return y;
  }

  SheetCanvas& c_;
  const Layout& layout_;
  const RelayTestReport& r_;
};

// The pages of shots, each with its own heading and the table's header, the last closing with
// the verdict and the lines to sign.
class ShotPage {
 public:
  static constexpr double kStep = kShotSize * kLeading;
  static double FirstLine() { return kMargin + kSectionSize + 2.6 * kStep; }
  static std::size_t LinesPerPage(const Layout& layout) {
    const double lines = std::floor((layout.Bottom() - FirstLine()) / kStep);
    return static_cast<std::size_t>(std::clamp(lines, 1.0, 10000.0));
  }

  ShotPage(SheetCanvas& c, const Layout& layout, const RelayTestReport& r, const ShotTable& table)
      : c_(c), layout_(layout), r_(r), table_(table) {}

  void Draw(std::size_t page, const std::vector<std::size_t>& shots, bool last) {
    c_.SetColor(kBlack);
    c_.SetFace(Face::HelveticaBold);
    c_.SetTypeSize(kSectionSize);
    double y = kMargin + kSectionSize;
    c_.Text(kMargin, y, page == 2 ? "Shots" : "Shots (continued)");
    c_.SetFace(Face::Courier);
    c_.SetTypeSize(kShotSize);
    y += 1.6 * kStep;
    c_.Text(kMargin, y, table_.header);
    c_.SetLineWidth(0.5);
    c_.MoveTo(kMargin, y + kStep * 0.35);
    c_.LineTo(layout_.Right(), y + kStep * 0.35);
    c_.Stroke();
    y = FirstLine() - kStep;
    for (std::size_t i : shots) {
      const bool failed = !r_.form && r_.shots[i].checked.verdict == Verdict::Fail;
      c_.SetColor(failed ? kFailColor : kBlack);
      for (const std::string& line : table_.shots[i]) c_.Text(kMargin, y += kStep, line);
    }
    c_.SetColor(kBlack);
    if (last) Closing(y);
    Footer(c_, layout_, r_, page);
  }

 private:
  void Closing(double y) {
    if (!table_.note.empty()) c_.Text(kMargin, y += kStep * 1.5, table_.note);
    c_.SetFace(Face::HelveticaBold);
    c_.SetTypeSize(kVerdictSize);
    y += kStep * 3;
    if (r_.verdict == OverallVerdict::Fail) c_.SetColor(kFailColor);
    c_.Text(kMargin, y, VerdictLine(r_));
    c_.SetColor(kBlack);
    c_.SetFace(Face::Helvetica);
    c_.SetTypeSize(kSectionSize);
    if (!r_.form) c_.Text(layout_.Right(), y, ShotCountText(r_), 1.0);
    c_.SetFace(Face::Courier);
    c_.SetTypeSize(kFieldSize);
    for (const char* who : {"Tested by:", "Witnessed by:"}) {
      y += kStep * 4;
      c_.Text(kMargin, y,
              Padded(who, 15) + "name " + kBlank + "  signature " + kBlank + "  date ____________");
    }
  }

  SheetCanvas& c_;
  const Layout& layout_;
  const RelayTestReport& r_;
  const ShotTable& table_;
};

}  // namespace

std::vector<SheetDrawing> ReportPages(const RelayTestReport& report, SheetExtent paper) {
  auto layout = std::make_shared<Layout>(Layout{paper});
  const std::size_t width = std::max(layout->CharsAcross(kShotSize), LeastShotTableWidth(report));
  auto table = std::make_shared<ShotTable>(MakeShotTable(report, width));
  const auto pages = ShotPages(*table, ShotPage::LinesPerPage(*layout), kClosingLines);
  layout->pageCount = 1 + pages.size();
  std::vector<SheetDrawing> drawings;
  drawings.push_back([&report, layout](SheetCanvas& c) { FirstPage(c, *layout, report).Draw(); });
  for (std::size_t i = 0; i < pages.size(); ++i)
    drawings.push_back([&report, layout, table, shots = pages[i], page = i + 2,
                        last = i + 1 == pages.size()](SheetCanvas& c) {
      ShotPage(c, *layout, report, *table).Draw(page, shots, last);
    });
  return drawings;
}

std::string ReportDocumentTitle(const RelayTestReport& report) { return report.title; }

}  // namespace ovcurve
