// The review sheet's table keeps its columns in every output, read back as a reader sees it:
// the PDF's word boxes (pdftotext -bbox) and the PNG's ink, right-aligned values ending on
// one edge in every row, row A's included.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "model/protection_settings.h"
#include "settings_file/settings_record.h"
#include "tests/support/example_settings.h"
#include "tests/support/pdf_words.h"
#include "tests/support/run_program.h"

namespace ovcurve {
namespace {

using testing::ReadWholeFile;
using testing::RunProgram;
using testing::TempDir;
using testing::WriteFileBytes;

// The sheet of the start-up settings against the second example, as `out`.
std::string Sheet(const TempDir& dir, const std::string& out) {
  ProtectionSettings first;
  SetDefaultSettings(first);
  WriteFileBytes(dir.File("FIRST.OV1"), EncodeSettingsFile(first));
  WriteFileBytes(dir.File("SECOND.OV1"), EncodeSettingsFile(testing::SecondExample()));
  const auto r = RunProgram(dir.path(), {"compare", "FIRST.OV1", "SECOND.OV1", "-o", out});
  EXPECT_EQ(r.status, 1) << r.errors;
  return dir.File(out);
}

TEST(ReviewSheetTable, PdfValuesEndOnOneEdgeInEveryRow) {
  if (std::system("command -v pdftotext >/dev/null 2>&1") != 0) GTEST_SKIP() << "no pdftotext";
  TempDir dir;
  // The words of each line, by their top edge, with their right edges.
  std::map<double, std::vector<std::pair<std::string, double>>> lines;
  for (const testing::PdfWord& w : testing::PdfWords(Sheet(dir, "sheet.pdf")))
    lines[w.yMin].push_back({w.text, w.xMax});
  // Each setting's row: its two values are its last two words but the change mark.
  std::vector<double> found, left;
  for (auto& [top, words] : lines) {
    if (words.empty() || words[0].first.size() != 2 || words[0].first[1] != ')') continue;
    if (words.back().first == "*") words.pop_back();
    ASSERT_GE(words.size(), 3u);
    found.push_back(words[words.size() - 2].second);
    left.push_back(words.back().second);
  }
  ASSERT_EQ(found.size(), 12u);
  for (std::size_t i = 1; i < found.size(); ++i) {
    EXPECT_NEAR(found[i], found[0], 0.01) << "row " << i + 1;
    EXPECT_NEAR(left[i], left[0], 0.01) << "row " << i + 1;
  }
}

// The PNG's rows, found as bands of ink right of the graph, each split into runs of ink
// columns wherever blank columns wider than a few characters part them: the label, the
// value as found and the value as left (with its change mark). Values that end in the same
// glyph end on the same pixel column when the columns keep to one grid.
TEST(ReviewSheetTable, PngValuesEndOnOneEdgeInEveryRowWithoutFonts) {
  TempDir dir;
  WriteFileBytes(dir.File("empty.conf"), "<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n");
  setenv("FONTCONFIG_FILE", dir.File("empty.conf").c_str(), 1);
  const std::string path = Sheet(dir, "sheet.png");
  unsetenv("FONTCONFIG_FILE");
  cairo_surface_t* png = cairo_image_surface_create_from_png(path.c_str());
  ASSERT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS);
  const int width = cairo_image_surface_get_width(png);
  const int height = cairo_image_surface_get_height(png);
  const int stride = cairo_image_surface_get_stride(png);
  const unsigned char* data = cairo_image_surface_get_data(png);
  const auto dark = [&](int x, int y) {
    return (*reinterpret_cast<const std::uint32_t*>(data + y * stride + 4 * x) & 0xff) < 128;
  };
  // The table stands right of the graph: from 0.55 of the sheet's width on.
  const int from = width * 55 / 100;
  // Blank columns wider than this part two columns of the table (about three characters).
  const int kGap = 30;
  std::vector<std::pair<int, int>> bands;  // rows of ink: first and last
  for (int y = 0, start = -1; y < height; ++y) {
    bool ink = false;
    for (int x = from; x < width && !ink; ++x) ink = dark(x, y);
    if (ink && start < 0) start = y;
    if (!ink && start >= 0) {
      bands.push_back({start, y - 1});
      start = -1;
    }
  }
  std::vector<int> foundEnds, leftEnds;
  for (auto [top, bottom] : bands) {
    std::vector<std::pair<int, int>> runs;
    for (int x = from, last = -1000; x < width; ++x) {
      bool ink = false;
      for (int y = top; y <= bottom && !ink; ++y) ink = dark(x, y);
      if (!ink) continue;
      if (x - last > kGap) runs.push_back({x, x});
      runs.back().second = x;
      last = x;
    }
    if (runs.size() == 3) {
      foundEnds.push_back(runs[1].second);
      leftEnds.push_back(runs[2].second);
    }
  }
  cairo_surface_destroy(png);
  // The twelve settings, after the header when its two titles stand apart as runs too (the
  // legend and the signature lines have fewer runs).
  if (foundEnds.size() == 13) {
    foundEnds.erase(foundEnds.begin());
    leftEnds.erase(leftEnds.begin());
  }
  ASSERT_EQ(foundEnds.size(), 12u);
  // A glyph's edge may fall either side of a pixel as the smoothing of its row's height
  // goes; a character is ten pixels.
  constexpr int kSmoothing = 1;
  // As found (the start-up values), rows 1 to C: 800 1 600 100 15 60 1200 60 240 0 100 10;
  // those ending in 0 (all but rows 2 and 5) end on one column, row A's among them.
  for (std::size_t row : {2, 3, 5, 6, 7, 8, 9, 10, 11})
    EXPECT_NEAR(foundEnds[row], foundEnds[0], kSmoothing) << "row " << row + 1;
  // As left, every row but row 3 (600, as found) carries the change mark last.
  for (std::size_t row : {1, 3, 4, 5, 6, 7, 8, 9, 10, 11})
    EXPECT_NEAR(leftEnds[row], leftEnds[0], kSmoothing) << "row " << row + 1;
  // Row 3's 600 ends a character and a space before the marks.
  EXPECT_LT(leftEnds[2], leftEnds[0]);
}

}  // namespace
}  // namespace ovcurve
