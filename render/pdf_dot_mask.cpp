#include "render/pdf_dot_mask.h"

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "render/bit_runs.h"
#include "render/deflater.h"
#include "render/run_length.h"

namespace ovcurve {
namespace {

// Encoded bytes gathered before they are deflated.
constexpr std::size_t kChunkBytes = 64 * 1024;
// Clears the pixels [x0, x1) of a mask row, the first pixel in the top bit of byte 0.
void ClearPixels(std::uint8_t* line, std::size_t x0, std::size_t x1) {
  if (x1 <= x0) return;
  const std::size_t first = x0 / 8, last = (x1 - 1) / 8;
  const auto from = [](std::size_t x) { return static_cast<std::uint8_t>(0xFFu >> (x % 8)); };
  const auto upTo = [](std::size_t x) {
    return static_cast<std::uint8_t>(0xFF00u >> ((x - 1) % 8 + 1));
  };
  if (first == last) {
    line[first] &= static_cast<std::uint8_t>(~(from(x0) & upTo(x1)));
    return;
  }
  line[first] &= static_cast<std::uint8_t>(~from(x0));
  std::memset(line + first + 1, 0, last - first - 1);
  line[last] &= static_cast<std::uint8_t>(~upTo(x1));
}

}  // namespace

// The mask is made a row at a time and each row encoded on its own, so that no page-sized
// buffer is filled first. A cell is ink when the page unit at its top left corner is, which
// for a run of inked units is every cell whose corner falls inside it.
bool EncodeDotMask(const Page& page, const DotGridSize& size, std::string& out) {
  const DotBitmap& dots = page.dots;
  const std::size_t stride = (static_cast<std::size_t>(size.width) + 7) / 8;
  const std::size_t gridX = static_cast<std::size_t>(page.gridX);
  const std::size_t cells = static_cast<std::size_t>(size.width);
  std::vector<std::uint8_t> line(stride, 0xFF);
  // A row with no ink, and the last row made: most rows of a mask are blank, and rows of
  // the sheet that share their words give the same mask row.
  std::string blank, last;
  AppendRunLength(line.data(), stride, blank);
  const std::uint64_t* lastWords = nullptr;
  const std::size_t wordBytes = dots.WordsPerRow() * sizeof(std::uint64_t);
  std::string encoded;
  encoded.reserve(kChunkBytes + 2 * stride);
  Deflater deflater(out, Z_BEST_SPEED);
  for (int y = 0; y < size.height; ++y) {
    const int sy = y * page.gridY;
    const std::uint64_t* words = sy < dots.Height() ? dots.RowWords(sy) : nullptr;
    if (!words) {
      encoded += blank;
    } else if (words == lastWords || (lastWords && std::memcmp(words, lastWords, wordBytes) == 0)) {
      // Rows of the sheet that were marked apart may still hold the same dots: the upright
      // lines of a graph run through many raster rows unchanged.
      encoded += last;
    } else {
      std::memset(line.data(), 0xFF, stride);
      ForEachBitmapRun(words, static_cast<std::size_t>(dots.Width()),
                       [&](std::size_t start, std::size_t end) {
                         const std::size_t x0 = (start + gridX - 1) / gridX;
                         const std::size_t x1 = std::min((end + gridX - 1) / gridX, cells);
                         ClearPixels(line.data(), x0, x1);
                       });
      last.clear();
      AppendRunLength(line.data(), stride, last);
      lastWords = words;
      encoded += last;
    }
    if (encoded.size() >= kChunkBytes) {
      if (!deflater.Take(encoded, Z_NO_FLUSH)) return false;
      encoded.clear();
    }
  }
  encoded.push_back(kRunLengthEnd);
  return deflater.Take(encoded, Z_FINISH);
}

}  // namespace ovcurve
