#include "render/pcl_interpreter.h"

#include <gtest/gtest.h>

#include "tests/render/page_probe.h"
#include "tests/render/printer_streams.h"

namespace ovcurve {
namespace {

using test::DotAt;
using test::kCrLf;
using test::kEsc;

constexpr double kDot = 1.0 / 150;
constexpr double kTopMargin = 0.5;
constexpr double kGraphLeft = kPclLogicalLeft + 200.0 / 150;  // 25 blank bytes of margin

TEST(PclInterpreter, RasterDotAndRowLabelStandAtTheirRow) {
  std::string graph(57, '\0');
  graph[3] = 0x10;  // column 8 * 3 + 3
  std::string stream = kCrLf + test::LaserJetPrologue();
  for (int row = 0; row < 40; ++row)
    stream += test::LaserJetRow(row == 17 ? "        1000" : std::string(12, ' '),
                                row == 17 ? graph : std::string(57, '\0'));
  stream += test::LaserJetEpilogue() + "0.1\r\n" + kEsc + "E" + kCrLf;
  const PrintedJob job = InterpretPcl(stream);
  ASSERT_EQ(job.pages.size(), 1u);
  const Page& page = job.pages[0];
  EXPECT_EQ(page.width, 8.5);
  EXPECT_EQ(page.height, 11.0);
  const auto dots = test::DotRuns(page);
  ASSERT_EQ(dots.size(), 1u);
  const double x = kGraphLeft + 27 * kDot;
  const double y = kTopMargin + 17 * kDot;  // *p0Y puts row 0 at the top margin
  EXPECT_NEAR(page.InchesX(dots[0].x), x, 1e-9);
  EXPECT_NEAR(page.InchesY(dots[0].y), y, 1e-9);
  EXPECT_NEAR(page.InchesX(dots[0].width), kDot, 1e-9);
  EXPECT_TRUE(DotAt(page, x + kDot / 2, y + kDot / 2));

  // With line feeds that do not move, the label's baseline is its row's top.
  const TextRun* label = test::FindText(page, "1000");
  ASSERT_NE(label, nullptr);
  EXPECT_NEAR(label->baseline, y, 1e-9);
  EXPECT_NEAR(test::TextX(*label, "1000"), kPclLogicalLeft + 0.8, 1e-9);
  // After the raster, 6 lines per inch again: one line below the row after the last.
  const TextRun* axis = test::FindText(page, "0.1");
  ASSERT_NE(axis, nullptr);
  EXPECT_NEAR(axis->baseline, kTopMargin + 40 * kDot + 1.0 / 6, 1e-9);
  EXPECT_TRUE(job.problems.empty());
}

TEST(PclInterpreter, FramedGraphHasTrueSize) {
  // 1.25 inches per decade: 568 dots across (71 bytes), the 100 x FLA line at dot 562; the
  // rows from 1000 s to 0.01 s, 6.25 inches at 150 rows per inch.
  const int rows = 938;
  std::string stream = test::LaserJetPrologue();
  for (int row = 0; row <= rows; ++row) {
    std::string graph(71, '\0');
    if (row == 0 || row == rows) graph.assign(71, '\xff');
    graph[0] = static_cast<char>(graph[0] | 0x80);
    graph[562 / 8] = static_cast<char>(graph[562 / 8] | (0x80 >> (562 % 8)));
    stream += test::LaserJetRow(std::string(12, ' '), graph);
  }
  const Page page = InterpretPcl(stream + test::LaserJetEpilogue() + kEsc + "E").pages.at(0);
  const test::Box box = test::DotBox(page);
  EXPECT_NEAR(box.left, kGraphLeft, 1e-9);
  EXPECT_NEAR(box.Width(), 568 * kDot, 1e-9);
  EXPECT_NEAR(box.Height() - kDot, rows * kDot, 1e-9);
  EXPECT_NEAR(rows * kDot, 6.25, kDot);
  EXPECT_TRUE(DotAt(page, kGraphLeft + 562.5 * kDot, kTopMargin + 100 * kDot));
  EXPECT_NEAR(562 * kDot, 3.75, kDot);
}

TEST(PclInterpreter, ResetEjectsAMarkedPageAndTextStartsBelowTheTopMargin) {
  const std::string stream = kCrLf + kEsc + "E" + kCrLf + "graph" + kEsc + "E" + kCrLf +
                             "heading\r\n\r\nline 3\r\n\x0c\r\n";
  const PrintedJob job = InterpretPcl(stream);
  ASSERT_EQ(job.pages.size(), 2u);
  // The first baseline stands three quarters of a line below the half-inch top margin.
  const double first = kTopMargin + 0.75 / 6;
  const TextRun* graph = test::FindText(job.pages[0], "graph");
  ASSERT_NE(graph, nullptr);
  EXPECT_NEAR(graph->baseline, first + 1.0 / 6, 1e-9);
  EXPECT_NEAR(graph->x, kPclLogicalLeft, 1e-9);
  const TextRun* heading = test::FindText(job.pages[1], "heading");
  const TextRun* line3 = test::FindText(job.pages[1], "line 3");
  ASSERT_NE(heading, nullptr);
  ASSERT_NE(line3, nullptr);
  EXPECT_NEAR(heading->baseline, first + 1.0 / 6, 1e-9);
  EXPECT_NEAR(line3->baseline, first + 3.0 / 6, 1e-9);
}

TEST(PclInterpreter, CompressedRowsDecodeToTheSameDots) {
  const std::string raw = std::string("\xf0\x00\x00\x0f", 4);
  // Run-length pairs and PackBits of the same four bytes.
  const std::string rle = std::string("\x00\xf0\x01\x00\x00\x0f", 6);
  const std::string packbits = std::string("\x00\xf0\xff\x00\x00\x0f", 6);
  auto page = [&](int mode, const std::string& data) {
    const std::string stream = kEsc + "*t150R" + kEsc + "*r0A" + kEsc + "*b" +
                               std::to_string(mode) + "M" + kEsc + "*b" +
                               std::to_string(data.size()) + "W" + data + kEsc + "*rB";
    return InterpretPcl(stream).pages.at(0);
  };
  const test::Box expected = test::DotBox(page(0, raw));
  for (const auto& [mode, data] : {std::pair{1, rle}, std::pair{2, packbits}}) {
    const Page p = page(mode, data);
    EXPECT_EQ(test::DotRuns(p, kPclUnits / 150).size(), 2u) << mode;
    const test::Box box = test::DotBox(p);
    EXPECT_NEAR(box.left, expected.left, 1e-9) << mode;
    EXPECT_NEAR(box.right, expected.right, 1e-9) << mode;
  }
}

TEST(PclInterpreter, UnknownMalformedAndTruncatedCommandsAreSkipped) {
  // An unknown command twice, a command cut short by a blank (which then prints), a row
  // transfer whose data ends early.
  const std::string stream =
      kEsc + "&q5Q" + "A" + kEsc + "&q5Q" + kEsc + "*b" + " B" + kEsc + "*b99W" + "\xff\xff";
  const PrintedJob job = InterpretPcl(stream);
  ASSERT_EQ(job.pages.size(), 1u);
  EXPECT_NE(test::FindText(job.pages[0], "A B"), nullptr);
  EXPECT_EQ(test::DotRuns(job.pages[0], kPclUnits / 75).size(),
            1u);  // the 16 dots that arrived, as one run
  ASSERT_EQ(job.problems.size(), 3u);
  EXPECT_EQ(job.problems[0].count, 2);
  EXPECT_NE(job.problems[1].what.find("malformed"), std::string::npos);
  EXPECT_NE(job.problems[2].what.find("ends inside"), std::string::npos);
}

}  // namespace
}  // namespace ovcurve
