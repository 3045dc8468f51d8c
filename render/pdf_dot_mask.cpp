#include "render/pdf_dot_mask.h"

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "render/bit_runs.h"
#include "render/run_length.h"

namespace ovcurve {
namespace {

// Encoded bytes gathered before they are deflated.
constexpr std::size_t kChunkBytes = 64 * 1024;
// Deflated bytes taken from zlib at a time: a sheet's mask deflates to a few kilobytes, and a
// buffer larger than that is only pages to fault in.
constexpr std::size_t kOutChunkBytes = 8 * 1024;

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

// Deflates onto a string, a piece of input at a time.
class Deflater {
 public:
  explicit Deflater(std::string& out) : out_(out), chunk_(kOutChunkBytes) {
    ok_ = deflateInit(&z_, Z_BEST_SPEED) == Z_OK;
    started_ = ok_;
  }
  ~Deflater() {
    if (started_) deflateEnd(&z_);
  }
  Deflater(const Deflater&) = delete;
  Deflater& operator=(const Deflater&) = delete;

  // Takes `in` (emptied), all of it through to the end of the stream when `flush` is
  // Z_FINISH; false once zlib has failed.
  bool Take(std::string& in, int flush) {
    if (!ok_) return false;
    z_.next_in = reinterpret_cast<Bytef*>(in.data());
    z_.avail_in = static_cast<uInt>(in.size());
    int status = Z_OK;
    do {
      z_.next_out = chunk_.data();
      z_.avail_out = static_cast<uInt>(chunk_.size());
      status = deflate(&z_, flush);
      out_.append(reinterpret_cast<const char*>(chunk_.data()), chunk_.size() - z_.avail_out);
      if (status == Z_STREAM_END) break;
      if ((status != Z_OK && status != Z_BUF_ERROR) ||
          (status == Z_BUF_ERROR && z_.avail_out == chunk_.size()))  // no progress
        ok_ = false;
    } while (ok_ && (z_.avail_out == 0 || flush == Z_FINISH));
    in.clear();
    return ok_;
  }

 private:
  std::string& out_;
  std::vector<Bytef> chunk_;
  z_stream z_{};
  bool ok_ = false;
  bool started_ = false;
};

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
  Deflater deflater(out);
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
    if (encoded.size() >= kChunkBytes && !deflater.Take(encoded, Z_NO_FLUSH)) return false;
  }
  encoded.push_back(kRunLengthEnd);
  return deflater.Take(encoded, Z_FINISH);
}

}  // namespace ovcurve
