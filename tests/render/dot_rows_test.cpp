// The word-at-a-time pieces under the sheets' dots, each against the plain bit-by-bit
// reading it stands for: runs of set bits, rows that share their words, and the run-length
// code of the PDF's dot mask.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "render/bit_runs.h"
#include "render/dot_bitmap.h"
#include "render/pcl_interpreter.h"
#include "render/pdf_dot_mask.h"
#include "render/run_length.h"
#include "tests/render/printer_streams.h"

namespace ovcurve {
namespace {

using Runs = std::vector<std::pair<std::size_t, std::size_t>>;

// A small fixed pseudo-random sequence, so that failures repeat.
struct Lcg {
  std::uint32_t state;
  std::uint32_t Next() { return state = state * 1664525u + 1013904223u; }
};

Runs NaiveRasterRuns(const std::string& row, std::size_t from, std::size_t to) {
  Runs runs;
  const auto bit = [&](std::size_t i) {
    return i / 8 < row.size() && ((static_cast<unsigned char>(row[i / 8]) >> (7 - i % 8)) & 1);
  };
  for (std::size_t i = from; i < to;) {
    if (!bit(i)) {
      ++i;
      continue;
    }
    const std::size_t start = i;
    while (i < to && bit(i)) ++i;
    runs.emplace_back(start, i);
  }
  return runs;
}

TEST(DotRows, RasterRunsAreTheSetBitsInOrder) {
  struct Case {
    std::string row;
    std::size_t from, to;
  };
  std::vector<Case> cases = {
      {std::string(16, '\0'), 0, 128},
      {std::string(24, '\xFF'), 0, 192},                                // one run over three words
      {std::string(24, '\xFF'), 5, 190},                                // cut at both ends
      {std::string("\x00\x00\x00\x00\x00\x00\x00\x01\x80", 9), 0, 72},  // across a word edge
      {std::string("\x80\x01", 2), 0, 16},  // the first and the last bit
      {std::string("\xAA\x55\xAA", 3), 3, 21},
      {std::string("\xFF", 1), 0, 3},
      {std::string(3, '\xFF'), 0, 40},  // bits past the row's end are clear
  };
  Lcg lcg{7};
  for (int k = 0; k < 40; ++k) {  // rows of long and short runs, and arbitrary cuts
    std::string row(1 + lcg.Next() % 40, '\0');
    for (char& c : row)
      c = static_cast<char>(lcg.Next() % 3 == 0 ? lcg.Next() : (lcg.Next() & 1) * 0xFF);
    const std::size_t bits = row.size() * 8;
    const std::size_t from = lcg.Next() % bits;
    cases.push_back({row, from, from + lcg.Next() % (bits - from + 1)});
  }
  for (const Case& c : cases) {
    Runs runs;
    ForEachRasterRun(c.row, c.from, c.to,
                     [&](std::size_t a, std::size_t b) { runs.emplace_back(a, b); });
    EXPECT_EQ(runs, NaiveRasterRuns(c.row, c.from, c.to)) << c.from << ".." << c.to;
  }
}

TEST(DotRows, BitmapRunsReadTheLowBitFirst) {
  const std::vector<std::uint64_t> words = {0x8000000000000001ull, 0xFFFFFFFFFFFFFFFFull, 0x3ull,
                                            0xF0ull};
  Runs runs;
  ForEachBitmapRun(words.data(), 200,
                   [&](std::size_t a, std::size_t b) { runs.emplace_back(a, b); });
  EXPECT_EQ(runs, (Runs{{0, 1}, {63, 130}, {196, 200}}));
}

// The plain model of a bitmap: a bool per unit.
using Plain = std::vector<std::vector<bool>>;

void ExpectSame(const DotBitmap& dots, const Plain& plain, const std::string& when) {
  for (int y = 0; y < dots.Height(); ++y) {
    bool any = false;
    for (int x = 0; x < dots.Width(); ++x) {
      const bool want = plain[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
      any = any || want;
      ASSERT_EQ(dots.Get(x, y), want) << when << " at " << x << "," << y;
    }
    ASSERT_EQ(dots.RowBlank(y), !any) << when << " row " << y;
  }
}

// Rows marked alike, or merged in with the dots of the row above, share their words; a later
// mark on some of them, a cut or a copy must still give each row exactly its own dots.
TEST(DotRows, SharedRowsKeepEachRowsOwnDots) {
  constexpr int kWidth = 150, kHeight = 40;
  Lcg lcg{11};
  for (int round = 0; round < 60; ++round) {
    DotBitmap dots(kWidth, kHeight);
    Plain plain(kHeight, std::vector<bool>(kWidth, false));
    // Rows of words merged in as a raster row goes in, some repeating the row just above
    // them, whose copy they then share.
    std::vector<std::uint64_t> words(dots.WordsPerRow(), 0);
    int below = 0;  // the first row under the last merged one
    const int merged = static_cast<int>(lcg.Next() % 8);
    for (int m = 0; m < merged && below < kHeight; ++m) {
      const bool repeat = m > 0 && lcg.Next() % 3 != 0;
      if (!repeat) {
        std::fill(words.begin(), words.end(), 0);
        for (int r = 0; r < 3; ++r) {
          const int x0 = static_cast<int>(lcg.Next() % kWidth);
          DotBitmap::FillWords(words.data(), x0,
                               x0 + 1 + static_cast<int>(lcg.Next() % 70 % (kWidth - x0)));
        }
        below = static_cast<int>(lcg.Next() % kHeight);
      }
      const int y0 = below, y1 = std::min(kHeight, y0 + 1 + static_cast<int>(lcg.Next() % 3));
      dots.Merge(y0, y1, words.data(), 0, words.size());
      for (int y = y0; y < y1; ++y)
        for (int x = 0; x < kWidth; ++x)
          if ((words[static_cast<std::size_t>(x) / 64] >> (x % 64)) & 1) plain[y][x] = true;
      below = y1;
    }
    const int marks = 1 + static_cast<int>(lcg.Next() % 12);
    for (int m = 0; m < marks; ++m) {
      // Tall marks make rows share; short ones split them again.
      const int x0 = static_cast<int>(lcg.Next() % kWidth);
      const int x1 = x0 + 1 + static_cast<int>(lcg.Next() % (kWidth - x0));
      const int y0 = static_cast<int>(lcg.Next() % kHeight);
      const int tall = m % 2 == 0 ? kHeight : 3;
      const int y1 = y0 + 1 + static_cast<int>(lcg.Next() % std::min(tall, kHeight - y0));
      dots.Fill(x0, y0, x1, y1);
      for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) plain[y][x] = true;
    }
    ExpectSame(dots, plain, "filled");
    DotBitmap copy = dots;
    copy.Fill(0, 0, 1, kHeight);  // the copy's marks are its own
    ExpectSame(dots, plain, "after marking a copy");
    const int right = static_cast<int>(lcg.Next() % (kWidth + 1));
    const int bottom = static_cast<int>(lcg.Next() % (kHeight + 1));
    dots.CutAt(right, bottom);
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x)
        if (x >= right || y >= bottom) plain[y][x] = false;
    ExpectSame(dots, plain, "cut");
    bool any = false;
    for (const auto& row : plain)
      for (bool b : row) any = any || b;
    EXPECT_EQ(dots.Empty(), !any);
    // Rows left after the cut still take marks of their own.
    dots.Fill(kWidth - 1, 0, kWidth, 1);
    plain[0][kWidth - 1] = true;
    ExpectSame(dots, plain, "marked after the cut");
  }
}

std::string RunLengthDecode(const std::string& code) {
  std::string out;
  for (std::size_t i = 0; i < code.size();) {
    const auto n = static_cast<unsigned char>(code[i++]);
    if (n == 128) break;
    if (n < 128) {
      out.append(code, i, n + 1u);
      i += n + 1u;
    } else {
      out.append(257u - n, code[i++]);
    }
  }
  return out;
}

TEST(DotRows, RunLengthCodeGivesBackTheBytes) {
  std::vector<std::string> cases = {
      "",
      "a",
      "ab",
      "aab",
      "aaab",
      std::string(128, '\xFF'),
      std::string(129, '\xFF'),
      std::string(319, '\xFF'),  // a blank mask row
      std::string(300, '\xFF') + "\x00\x01\x02" + std::string(9, '\x00'),
  };
  std::string distinct;
  for (int i = 0; i < 300; ++i) distinct.push_back(static_cast<char>(i * 7));
  cases.push_back(distinct);  // literals longer than one record
  Lcg lcg{3};
  for (int k = 0; k < 30; ++k) {
    std::string bytes;
    while (bytes.size() < 600) bytes.append(1 + lcg.Next() % 20, static_cast<char>(lcg.Next() % 4));
    cases.push_back(bytes);
  }
  for (const std::string& bytes : cases) {
    std::string code;
    AppendRunLength(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), code);
    EXPECT_EQ(RunLengthDecode(code + kRunLengthEnd), bytes) << bytes.size() << " bytes";
  }
  // A long run of one byte takes two bytes for each 128 of it.
  std::string code;
  const std::string blank(319, '\xFF');
  AppendRunLength(reinterpret_cast<const std::uint8_t*>(blank.data()), blank.size(), code);
  EXPECT_EQ(code.size(), 6u);
}

std::string Inflate(const std::string& deflated) {
  std::string out(16u << 20, '\0');
  uLongf size = static_cast<uLongf>(out.size());
  if (uncompress(reinterpret_cast<Bytef*>(out.data()), &size,
                 reinterpret_cast<const Bytef*>(deflated.data()),
                 static_cast<uLong>(deflated.size())) != Z_OK)
    return "not deflated";
  out.resize(size);
  return out;
}

// The PDF's mask holds a pixel for each grid cell, 0 where the cell's corner is ink: rows
// with one run, several, none, rows repeated, and a run cut at the sheet's right edge.
TEST(DotRows, MaskHoldsTheSheetsGridCells) {
  std::string stream = test::LaserJetPrologue();
  const std::vector<std::string> graphs = {std::string(57, '\0') + "\x0F\xF0",
                                           std::string(3, '\x81'),
                                           std::string(4, '\0'),
                                           std::string(3, '\x81'),
                                           std::string(40, '\xAA'),
                                           std::string(2000, '\xFF')};
  for (const std::string& graph : graphs) stream += test::LaserJetRow("", graph);
  stream += test::LaserJetEpilogue();
  const PrintedJob job = InterpretPcl(stream);
  ASSERT_FALSE(job.pages.empty());
  const Page& page = job.pages.front();
  ASSERT_TRUE(page.HasDots());
  const DotGridSize size = DotGridSizeOf(page);
  std::string code;
  ASSERT_TRUE(EncodeDotMask(page, size, code));
  const std::string mask = RunLengthDecode(Inflate(code));
  const std::size_t stride = (static_cast<std::size_t>(size.width) + 7) / 8;
  ASSERT_EQ(mask.size(), stride * static_cast<std::size_t>(size.height));
  int ink = 0;
  for (int y = 0; y < size.height; ++y)
    for (int x = 0; x < static_cast<int>(stride) * 8; ++x) {
      const int sx = x * page.gridX, sy = y * page.gridY;
      const bool dot = x < size.width && sx < page.dots.Width() && sy < page.dots.Height() &&
                       page.dots.Get(sx, sy);
      ink += dot;
      const auto byte = static_cast<unsigned char>(
          mask[static_cast<std::size_t>(y) * stride + static_cast<std::size_t>(x) / 8]);
      ASSERT_EQ(((byte >> (7 - x % 8)) & 1) == 0, dot) << x << "," << y;
    }
  EXPECT_GT(ink, 0);
}

}  // namespace
}  // namespace ovcurve
