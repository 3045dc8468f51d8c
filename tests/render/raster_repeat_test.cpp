// A raster row that repeats the row before it takes that row's runs, cost and grid steps
// again: the sheet must come out as if every row were scanned, the dot budget stopping at
// the same run, and as if each run were printed as a rectangle of its own.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "render/page_builder.h"
#include "render/printer_limits.h"

namespace ovcurve {
namespace {

constexpr int kUnits = 600;
const std::vector<SheetSize> kSizes = {{8.5, 11}, {8.5, 14}, {11, 17}, {8.27, 11.69}, {7.25, 10.5}};

struct Lcg {
  std::uint32_t state;
  std::uint32_t Next() { return state = state * 1664525u + 1013904223u; }
};

struct Row {
  long long left, y, dot;
  std::string bits;
};

// The same dots one raster dot further right in the row and the row one dot further left:
// a row no scan can take for the one before it, whose runs land on the same page units.
Row Shifted(const Row& row) {
  std::string bits(row.bits.size() + 1, '\0');
  for (std::size_t i = 0; i < row.bits.size(); ++i) {
    const auto b = static_cast<unsigned char>(row.bits[i]);
    bits[i] = static_cast<char>(static_cast<unsigned char>(bits[i]) | (b >> 1));
    bits[i + 1] = static_cast<char>((b & 1u) << 7);
  }
  return {row.left - row.dot, row.y, row.dot, bits};
}

// Each run of a row as a rectangle of its own.
void AddAsRectangles(PageBuilder& sheet, const Row& row) {
  const std::size_t n = row.bits.size() * 8;
  const auto bit = [&](std::size_t i) {
    return (static_cast<unsigned char>(row.bits[i / 8]) >> (7 - i % 8)) & 1u;
  };
  for (std::size_t i = 0; i < n;) {
    if (!bit(i)) {
      ++i;
      continue;
    }
    const std::size_t start = i;
    while (i < n && bit(i)) ++i;
    sheet.AddDots(row.left + static_cast<long long>(start) * row.dot, row.y,
                  static_cast<long long>(i - start) * row.dot, row.dot);
  }
}

void ExpectSamePage(const Page& got, const Page& want, const std::string& when) {
  EXPECT_EQ(got.gridX, want.gridX) << when;
  EXPECT_EQ(got.gridY, want.gridY) << when;
  ASSERT_EQ(got.dots.Height(), want.dots.Height()) << when;
  ASSERT_EQ(got.dots.Width(), want.dots.Width()) << when;
  const std::size_t bytes = got.dots.WordsPerRow() * sizeof(std::uint64_t);
  for (int y = 0; y < got.dots.Height(); ++y) {
    const std::uint64_t* g = got.dots.RowWords(y);
    const std::uint64_t* w = want.dots.RowWords(y);
    ASSERT_EQ(g == nullptr, w == nullptr) << when << " row " << y;
    if (g) {
      ASSERT_EQ(std::memcmp(g, w, bytes), 0) << when << " row " << y;
    }
  }
}

// Rows of raster graphics, three in four repeating the row before (some with more zero
// bytes after their last dot), on heights that cross the bottoms of the sheet sizes, with
// runs cut at the sheets' left and right edges, on steps that make odd grids.
std::vector<Row> RandomRows(std::uint32_t seed) {
  Lcg lcg{seed};
  const long long dots[] = {1, 2, 3, 4, 6, 8, 12};
  std::vector<Row> rows;
  Row row{0, static_cast<long long>(lcg.Next() % 120) - 20, 4, "\x80"};
  while (row.y < 17 * kUnits + 200) {
    if (rows.empty() || lcg.Next() % 4 == 0) {
      row.left = static_cast<long long>(lcg.Next() % 3300) - 300;
      row.dot = dots[lcg.Next() % 7];
      row.bits.assign(1 + lcg.Next() % 120, '\0');
      for (char& c : row.bits)
        c = static_cast<char>(lcg.Next() % 4 == 0 ? lcg.Next() : lcg.Next() % 5 == 0 ? 0xFF : 0);
    } else if (lcg.Next() % 8 == 0) {
      row.bits.append(1 + lcg.Next() % 3, '\0');
    }
    rows.push_back(row);
    // Rows after one another, or a gap: a rectangle inside the one before is not painted
    // again, and no row here may be one.
    row.y += row.dot + (lcg.Next() % 5 == 0 ? lcg.Next() % 900 : 0);
  }
  return rows;
}

TEST(RasterRepeat, RepeatedRowsGiveTheSheetOfEveryRowScanned) {
  // Rows on a grid of 4 units down to the bottom of a letter sheet, and the same row again
  // 2 units past it, off that grid: it falls on the longer sheets only, and must leave the
  // letter sheet's grid alone.
  std::vector<std::vector<Row>> sequences = {
      {{100, 6592, 4, "\xF0\x0F"}, {100, 6596, 4, "\xF0\x0F"}, {100, 6602, 4, "\xF0\x0F"}}};
  for (std::uint32_t seed = 1; seed <= 12; ++seed) sequences.push_back(RandomRows(seed));
  for (std::size_t seed = 0; seed < sequences.size(); ++seed) {
    const std::vector<Row>& rows = sequences[seed];
    for (const SheetSize& size : kSizes) {
      PageBuilder repeated(kUnits, kUnits, kSizes), scanned(kUnits, kUnits, kSizes),
          rectangles(kUnits, kUnits, kSizes);
      for (std::size_t i = 0; i < rows.size(); ++i) {
        repeated.AddRasterRow(rows[i].left, rows[i].y, rows[i].dot, rows[i].bits);
        const Row apart = i % 2 ? Shifted(rows[i]) : rows[i];
        scanned.AddRasterRow(apart.left, apart.y, apart.dot, apart.bits);
        AddAsRectangles(rectangles, rows[i]);
      }
      const std::string when = "sequence " + std::to_string(seed) + ", " +
                               std::to_string(size.width) + " x " + std::to_string(size.height);
      EXPECT_EQ(repeated.RightmostInches(), scanned.RightmostInches()) << when;
      EXPECT_EQ(repeated.RightmostInches(), rectangles.RightmostInches()) << when;
      const Page page = repeated.Finish(size.width, size.height);
      ExpectSamePage(page, scanned.Finish(size.width, size.height), when + ", scanned");
      ExpectSamePage(page, rectangles.Finish(size.width, size.height), when + ", rectangles");
    }
  }
}

// The same row printed over and over, each a page unit below the one before, until the dot
// budget runs out: the limit met within the last row, after its first run, and exactly at
// the end of the row before. The last row alone reaches its bottom unit, which shows what
// of it was painted.
TEST(RasterRepeat, BudgetStopsAtTheSameRun) {
  // Rows 600 units tall of a run one dot wide (10 words, 6000 a row) and one two dots wide
  // (19 words, 11 400): a row costs 17 400, and 2758 of them leave 10 800 of the budget.
  const long long dot = kUnits;
  const std::string bits = "\xB0";  // dots 0, 2 and 3
  constexpr std::uint64_t kRowCost = 17'400;
  struct Case {
    std::string name;
    std::uint64_t before;  // painted before the rows, by rectangles elsewhere
    bool firstRunPainted;  // of the row the budget runs out in
  };
  const std::vector<Case> cases = {
      {"within a row", 0, true},
      {"at a row's end", kMaxDotRunsPerPage % kRowCost, false},
  };
  for (const Case& c : cases) {
    PageBuilder repeated(kUnits, kUnits, kSizes), scanned(kUnits, kUnits, kSizes);
    for (PageBuilder* sheet : {&repeated, &scanned}) {
      std::uint64_t left = c.before;  // one word per 64 units of a rectangle one unit tall
      for (long long y = 7000; left > 0; ++y) {
        const std::uint64_t w = std::min<std::uint64_t>(left, 100);
        sheet->AddDots(0, y, static_cast<long long>(w) * 64, 1);
        left -= w;
      }
    }
    const auto rows = static_cast<long long>((kMaxDotRunsPerPage - c.before) / kRowCost + 1);
    for (long long i = 0; i < rows; ++i) {
      const Row row{0, i, dot, bits};
      repeated.AddRasterRow(row.left, row.y, row.dot, row.bits);
      const Row apart = i % 2 ? Shifted(row) : row;
      scanned.AddRasterRow(apart.left, apart.y, apart.dot, apart.bits);
      ASSERT_EQ(repeated.Overflow().empty(), i + 1 < rows) << c.name << ", row " << i;
    }
    EXPECT_EQ(repeated.Overflow(), scanned.Overflow()) << c.name;
    const Page page = repeated.Finish(11, 17);
    ExpectSamePage(page, scanned.Finish(11, 17), c.name);
    const int bottom = static_cast<int>(rows - 1 + dot - 1);
    EXPECT_EQ(page.dots.Get(0, bottom), c.firstRunPainted) << c.name;
    EXPECT_FALSE(page.dots.Get(2 * kUnits, bottom)) << c.name;
    EXPECT_TRUE(page.dots.Get(2 * kUnits, bottom - 1)) << c.name;
  }
}

}  // namespace
}  // namespace ovcurve
