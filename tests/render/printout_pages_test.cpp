// The three printouts and the settings page, printed on the virtual printer and measured.
#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <set>

#include "app/png_writer_loader.h"
#include "print/job_bytes.h"
#include "render/escp_interpreter.h"
#include "render/page_writer.h"
#include "render/pcl_interpreter.h"
#include "render/printer_language.h"
#include "tests/render/page_probe.h"

namespace ovcurve {
namespace {

// The bytes of a P command's job with the start-up settings.
std::string JobBytes(PrinterType printer, std::int32_t scaleEntry,
                     std::int32_t fullLoadAmps = 100) {
  PrintJob job;
  SetDefaultSettings(job.settings);
  job.printer = printer;
  job.scale = static_cast<float>(scaleEntry) / 100;
  job.fullLoadAmps = fullLoadAmps;
  return WholeJobBytes(job);
}

// The tops of the dot rows that are solid across `width` inches, in inches.
std::vector<double> SolidRows(const Page& page, double width) {
  std::map<std::int32_t, std::int32_t> widest;
  for (const auto& d : test::DotRuns(page)) widest[d.y] = std::max(widest[d.y], d.width);
  std::vector<double> rows;
  for (const auto& [y, w] : widest)
    if (std::fabs(page.InchesX(w) - width) < 1e-9) rows.push_back(page.InchesY(y));
  return rows;
}

// The dot columns (left edges, inches) that are black on at least 90 % of the dot rows.
std::vector<double> UprightColumns(const Page& page) {
  std::map<std::int32_t, std::set<std::int32_t>> rowsAt;
  std::set<std::int32_t> allRows;
  for (const auto& d : test::DotRuns(page)) {
    allRows.insert(d.y);
    if (page.InchesX(d.width) < 0.02) rowsAt[d.x].insert(d.y);
  }
  std::vector<double> columns;
  for (const auto& [x, rows] : rowsAt)
    if (rows.size() * 10 >= allRows.size() * 9) columns.push_back(page.InchesX(x));
  return columns;
}

TEST(PrintoutPages, EpsonGraphHasTrueSize) {
  for (const std::int32_t scaleEntry : {125, 100}) {
    SCOPED_TRACE(scaleEntry);
    const double scale = scaleEntry / 100.0;
    const PrintedJob job = InterpretPrinterStream(JobBytes(PrinterType::EpsonIbm, scaleEntry));
    ASSERT_EQ(job.language, PrinterLanguage::EscP);
    ASSERT_EQ(job.pages.size(), 2u);
    EXPECT_TRUE(job.problems.empty());
    const Page& page = job.pages[0];
    EXPECT_EQ(page.width, 8.5);
    // Frame and grid rows run 3 decades across: 3.75 in at 1.25, 3 in at 1.00.
    const std::vector<double> solid = SolidRows(page, 3 * scale);
    ASSERT_GE(solid.size(), 2u);
    // 5 decades down, from the 1000 s line to the 0.01 s line (or the bottom edge in its
    // place): 6.25 in and 5 in at 72 rows per inch.
    const double top = solid.front();
    EXPECT_TRUE(std::any_of(solid.begin(), solid.end(),
                            [&](double y) { return std::fabs(y - top - 5 * scale) < 1e-9; }));
    const test::Box box = test::DotBox(page);
    EXPECT_NEAR(box.Width(), 3 * scale, 1e-9);
    EXPECT_LE(box.bottom, top + 5 * scale + 2.0 / 72 + 1e-9);
    EXPECT_NEAR(box.left, kEscPLeftMargin + 1.2, 1e-9);  // behind the 12-character labels
  }
}

TEST(PrintoutPages, EpsonGraphMeasuresTheSameOnThePng) {
  const PrintedJob job = InterpretPrinterStream(JobBytes(PrinterType::EpsonIbm, 125));
  const std::string path = testing::TempDir() + "epson-measure.png";
  const auto written = WritePngs({job.pages[0]}, path, 360, OpenPngPages);
  ASSERT_TRUE(written) << written.Reason();
  cairo_surface_t* png = cairo_image_surface_create_from_png(path.c_str());
  ASSERT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS);
  const unsigned char* data = cairo_image_surface_get_data(png);
  const int stride = cairo_image_surface_get_stride(png);
  auto black = [&](int x, int y) {
    return (*reinterpret_cast<const std::uint32_t*>(data + y * stride + 4 * x) & 0xffffff) == 0;
  };
  // Along the top frame row: black from the graph's left edge for 3.75 in, 1350 pixels.
  const test::Box box = test::DotBox(job.pages[0]);
  const int y = static_cast<int>(std::lround(box.top * 360)) + 2;
  const int x0 = static_cast<int>(std::lround(box.left * 360));
  int x = x0;
  while (black(x, y)) ++x;
  EXPECT_EQ(x - x0, 1350);
  EXPECT_FALSE(black(x0 - 1, y));
  cairo_surface_destroy(png);
}

TEST(PrintoutPages, LaserJetGraphHasTrueSize) {
  constexpr double kDot = 1.0 / 150;
  for (const std::int32_t scaleEntry : {125, 100}) {
    SCOPED_TRACE(scaleEntry);
    const double scale = scaleEntry / 100.0;
    const PrintedJob job = InterpretPrinterStream(JobBytes(PrinterType::LaserJet, scaleEntry));
    ASSERT_EQ(job.language, PrinterLanguage::Pcl);
    ASSERT_EQ(job.pages.size(), 2u);
    EXPECT_TRUE(job.problems.empty());
    const Page& page = job.pages[0];
    // From the 0.1 x FLA frame line to the 100 x FLA grid line (the last upright before the
    // right frame edge): 3 decades, to the nearest dot.
    const std::vector<double> uprights = UprightColumns(page);
    ASSERT_GE(uprights.size(), 3u);
    const double left = uprights.front();
    const double hundred = uprights[uprights.size() - 2];
    EXPECT_NEAR(left, kPclLogicalLeft + 200.0 / 150, 1e-9);
    EXPECT_NEAR(hundred - left, 3 * scale, kDot);
    // From the 1000 s top frame row to the 0.01 s line or the bottom frame row in its place.
    const test::Box box = test::DotBox(page);
    const std::vector<double> solid = SolidRows(page, box.Width());
    ASSERT_GE(solid.size(), 2u);
    EXPECT_NEAR(solid.front(), 0.5, 1e-9);  // at the top margin
    EXPECT_TRUE(std::any_of(solid.begin(), solid.end(), [&](double y) {
      return std::fabs(y - solid.front() - 5 * scale) <= kDot + 1e-9;
    }));
    EXPECT_LE(box.bottom - solid.front(), 5 * scale + 2 * kDot + 1e-9);
    // The top row's label "1000" stands on that row.
    const TextRun* label = test::FindText(page, "1000");
    ASSERT_NE(label, nullptr);
    EXPECT_NEAR(label->baseline, solid.front(), 1e-9);
  }
}

TEST(PrintoutPages, KeTimeAxisSpans1328Dots) {
  const PrintedJob job = InterpretPrinterStream(JobBytes(PrinterType::Ke, 125, 2550));
  ASSERT_EQ(job.language, PrinterLanguage::EscP);
  ASSERT_EQ(job.pages.size(), 2u);
  EXPECT_TRUE(job.problems.empty());
  const Page& page = job.pages[0];
  EXPECT_EQ(page.width, 17.0);
  EXPECT_EQ(page.height, 11.0);
  const std::vector<double> solid = SolidRows(page, 1328.0 / 120);  // 11.07 in
  // The horizontal grid lines: one for each 1 to 9 times a power of ten from 0.5 A to 10000 A
  // and the bottom frame line.
  EXPECT_GE(solid.size(), 30u);
  const test::Box box = test::DotBox(page);
  EXPECT_NEAR(box.Width(), 1328.0 / 120, 1e-9);
  EXPECT_NEAR(box.left, kEscPLeftMargin + 1.5, 1e-9);
  // 686 rows of 1/72 inch and the bottom frame line below them.
  EXPECT_NEAR(box.Height(), 687.0 / 72, 1e-9);
  EXPECT_EQ(job.pages[1].width, 8.5);
}

struct SettingsLine {
  int line;  // 1-based line of the settings page
  const char* text;
  int column;  // 0-based character column of the text
};

void ExpectSettingsPage(const Page& page, double firstBaseline, double left, bool ke) {
  std::vector<SettingsLine> lines = {
      {1, "KALDERMONTEX ELECTRIC CORPORATION", 22},
      {2, "ORVELAN-3X Custom Protection Curve", 22},
      {5, "Parameter Settings", 0},
      {8, "Instantaneous Overcurrent:  08.00", 2},
      {10, "IOC Start Delay:                1", 2},
      {30, "Underload Run Delay:           10", 2},
  };
  const int notes = ke ? 37 : 34;
  if (ke) lines.push_back({34, "Full Load Motor Current:   25.50A", 2});
  lines.push_back({notes, "Notes:  1. Accuracy", 0});
  lines.push_back({notes + 8, "run delay.", 11});
  for (const auto& l : lines) {
    const TextRun* run = test::FindText(page, l.text);
    ASSERT_NE(run, nullptr) << l.text;
    EXPECT_NEAR(run->baseline, firstBaseline + (l.line - 1) / 6.0, 1e-9) << l.text;
    EXPECT_NEAR(test::TextX(*run, l.text), left + l.column * 0.1, 1e-9) << l.text;
  }
}

TEST(PrintoutPages, SettingsPageLinesStandOnTheirLines) {
  // Behind the dot-matrix printouts the page starts at the top of a new sheet; behind the
  // LaserJet printout one line down, after the reset's line end.
  ExpectSettingsPage(InterpretPrinterStream(JobBytes(PrinterType::EpsonIbm, 125)).pages.at(1),
                     kEscPTopOfForm + 7.0 / 72, kEscPLeftMargin, false);
  ExpectSettingsPage(InterpretPrinterStream(JobBytes(PrinterType::Ke, 125, 2550)).pages.at(1),
                     kEscPTopOfForm + 7.0 / 72, kEscPLeftMargin, true);
  ExpectSettingsPage(InterpretPrinterStream(JobBytes(PrinterType::LaserJet, 125)).pages.at(1),
                     0.5 + 0.75 / 6 + 1.0 / 6, kPclLogicalLeft, false);
}

}  // namespace
}  // namespace ovcurve
