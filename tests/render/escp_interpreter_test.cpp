#include "render/escp_interpreter.h"

#include <gtest/gtest.h>

#include "tests/render/page_probe.h"
#include "tests/render/printer_streams.h"

namespace ovcurve {
namespace {

using test::DotAt;
using test::kCrLf;
using test::kEsc;

constexpr double kTop = kEscPTopOfForm;
constexpr double kLeft = kEscPLeftMargin;
constexpr double kRow = 1.0 / 72;
constexpr double kColumn = 1.0 / 120;

TEST(EscPInterpreter, BitImageDotLandsWhereThePrinterPutsIt) {
  // Check line, 8/72 spacing, two bands; band 1 has one dot in column 37, pin 5 (bit 2).
  std::string columns(100, '\0');
  columns[37] = 0x04;
  const std::string stream = kCrLf + kEsc + "A\x08" + kCrLf +
                             test::EpsonBand(std::string(12, ' '), std::string(100, '\0')) +
                             test::EpsonBand(std::string(12, ' '), columns);
  const PrintedJob job = InterpretEscP(stream);
  ASSERT_EQ(job.pages.size(), 1u);
  const Page& page = job.pages[0];
  const auto dots = test::DotRuns(page);
  ASSERT_EQ(dots.size(), 1u);
  // Top of the first band: top of form, one 1/6-inch line, one 8/72-inch line.
  const double bandTop = kTop + 1.0 / 6 + 8.0 / 72;
  const double x = kLeft + 1.2 + 37 * kColumn;     // 12 label characters at 10 cpi
  const double y = bandTop + 8 * kRow + 5 * kRow;  // band 1, pin 5
  EXPECT_NEAR(page.InchesX(dots[0].x), x, 1e-9);
  EXPECT_NEAR(page.InchesY(dots[0].y), y, 1e-9);
  EXPECT_NEAR(page.InchesX(dots[0].width), kColumn, 1e-9);
  EXPECT_NEAR(page.InchesY(dots[0].height), kRow, 1e-9);
  EXPECT_TRUE(DotAt(page, x + kColumn / 2, y + kRow / 2));
  EXPECT_TRUE(job.problems.empty());
}

// ESC A n spaces lines by n/72 inch on the 8/9-pin printers the printouts are for; a
// 24-pin grid (n/60) would stretch every graph 1.2 times down the page.
TEST(EscPInterpreter, LineSpacingIsSeventyTwoPerInchSoBandsTouch) {
  for (int n : {8, 12, 3}) {
    const std::string solid(4, '\xff');
    const std::string stream =
        kEsc + "A" + static_cast<char>(n) + test::EpsonBand("", solid) + test::EpsonBand("", solid);
    const Page page = InterpretEscP(stream).pages.at(0);
    const test::Box box = test::DotBox(page);
    EXPECT_NEAR(box.top, kTop, 1e-9);
    // Second band starts n/72 below the first; each band is 8 dot rows deep.
    EXPECT_NEAR(box.Height(), n / 72.0 + 8 * kRow, 1e-9) << n;
    if (n == 8) {
      EXPECT_TRUE(DotAt(page, kLeft + kColumn / 2, kTop + 8 * kRow + kRow / 2));
    }
  }
}

TEST(EscPInterpreter, FramedGraphHasTrueSize) {
  struct Case {
    int q, rows;
    double width, height;
  };
  // 1.25 and 1.00 inches per decade: 3 decades across, 5 down.
  for (const Case c : {Case{450, 450, 3.75, 6.25}, Case{360, 360, 3.0, 5.0}}) {
    const Page page = InterpretEscP(test::EpsonFrame(c.q, c.rows)).pages.at(0);
    const test::Box box = test::DotBox(page);
    EXPECT_NEAR(box.Width(), c.width, 1e-9);
    // From the top of the top frame row to the top of the bottom edge.
    EXPECT_NEAR(box.Height() - kRow, c.height, 1e-9);
    EXPECT_NEAR(box.left, kLeft + 1.2, 1e-9);
    EXPECT_EQ(page.width, 8.5);
    EXPECT_EQ(page.height, 11.0);
  }
}

TEST(EscPInterpreter, WideBandGoesOnAWideSheet) {
  // The K&E band: 15-character label, 1328 columns, 6-character label.
  const std::string stream = kEsc + "A\x08" + std::string(15, ' ') + kEsc + "L" +
                             static_cast<char>(48) + static_cast<char>(5) +
                             std::string(1328, '\x80') + " 10   " + kCrLf;
  const PrintedJob job = InterpretEscP(stream);
  ASSERT_EQ(job.pages.size(), 1u);
  const Page& page = job.pages[0];
  EXPECT_EQ(page.width, 17.0);
  EXPECT_EQ(page.height, 11.0);
  const test::Box box = test::DotBox(page);
  EXPECT_NEAR(box.Width(), 1328.0 / 120, 1e-9);  // 11.07 inches of time axis
  EXPECT_NEAR(box.left, kLeft + 1.5, 1e-9);
  const TextRun* right = test::FindText(page, "10");
  ASSERT_NE(right, nullptr);
  EXPECT_NEAR(test::TextX(*right, "10"), kLeft + 1.5 + 1328.0 / 120 + 0.1, 1e-9);
}

TEST(EscPInterpreter, TextAtTenPerInchAndSixLinesPerInch) {
  const std::string stream = "AB\r\n\r\n  C\r\n" + kEsc + "A\x0c" + "D\r\nE";
  const Page page = InterpretEscP(stream).pages.at(0);
  const double base = kTop + 7.0 / 72;  // capitals stand on the 7th pin
  auto check = [&](const std::string& s, double x, double baseline) {
    const TextRun* run = test::FindText(page, s);
    ASSERT_NE(run, nullptr) << s;
    EXPECT_NEAR(test::TextX(*run, s), x, 1e-9) << s;
    EXPECT_NEAR(run->baseline, baseline, 1e-9) << s;
    EXPECT_NEAR(run->pitch, 0.1, 1e-12);
  };
  check("AB", kLeft, base);
  check("C", kLeft + 0.2, base + 2.0 / 6);
  check("D", kLeft, base + 3.0 / 6);
  check("E", kLeft, base + 3.0 / 6 + 12.0 / 72);
}

TEST(EscPInterpreter, FormFeedStartsANewSheetAndLongTextRunsOn) {
  std::string stream = "one\r\n\x0cpage two\r\n\x0c\r\n";
  PrintedJob job = InterpretEscP(stream);
  ASSERT_EQ(job.pages.size(), 2u);  // the trailing empty line prints nothing
  ASSERT_NE(test::FindText(job.pages[1], "page two"), nullptr);
  EXPECT_NEAR(test::FindText(job.pages[1], "page two")->baseline, kTop + 7.0 / 72, 1e-9);

  // 70 lines at 6 per inch run over the perforation onto the next sheet.
  std::string lines;
  for (int i = 0; i < 70; ++i) lines += "line " + std::to_string(i) + kCrLf;
  job = InterpretEscP(lines);
  ASSERT_EQ(job.pages.size(), 2u);
  // Line 64 still starts on the first sheet (at 10.92 in); line 65 is past its bottom edge.
  EXPECT_NE(test::FindText(job.pages[0], "line 64"), nullptr);
  EXPECT_EQ(test::FindText(job.pages[0], "line 65"), nullptr);
  const TextRun* next = test::FindText(job.pages[1], "line 65");
  ASSERT_NE(next, nullptr);
  EXPECT_NEAR(next->baseline, kTop + 65.0 / 6 - 11 + 7.0 / 72, 1e-9);
}

TEST(EscPInterpreter, UnknownAndTruncatedCommandsAreSkippedAndToldOnce) {
  const std::string stream = kEsc + "~" + "A" + kEsc + "~" + "B" + kEsc + "\x7f" + "C" + kCrLf +
                             kEsc + "L" + static_cast<char>(10) + static_cast<char>(0) + "\xff\xff";
  const PrintedJob job = InterpretEscP(stream);
  ASSERT_EQ(job.pages.size(), 1u);
  const Page& page = job.pages[0];
  EXPECT_NE(test::FindText(page, "ABC"), nullptr);
  EXPECT_EQ(test::DotRuns(page).size(), 8u);  // the two columns that arrived, 8 pins each
  ASSERT_EQ(job.problems.size(), 3u);
  EXPECT_EQ(job.problems[0].count, 2);
  EXPECT_NE(job.problems[0].what.find("ESC ~"), std::string::npos);
  EXPECT_NE(job.problems[2].what.find("ends inside"), std::string::npos);
}

}  // namespace
}  // namespace ovcurve
