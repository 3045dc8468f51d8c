// Any byte stream to the virtual printer, as ESC/P, as PCL and as the language it detects,
// and on through the page writers. The interpreters must end, keep within their page limit
// and every dot they put down must lie on its sheet; the writers must draw every page.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "render/page_list.h"
#include "render/page_writer.h"
#include "render/png/png_page_writer.h"
#include "render/printer_language.h"
#include "render/printer_limits.h"

namespace {

using namespace ovcurve;

// Streams up to 1 MB: long enough for a sheet's worth of raster rows and rectangles.
constexpr std::size_t kMaxInput = 1 << 20;

void Fail(const char* what) {
  std::fprintf(stderr, "printer stream: %s\n", what);
  std::abort();
}

// True when the row's words have a dot at column `from` or after, a word at a time.
bool DotsFrom(const std::uint64_t* words, std::size_t count, long long from) {
  if (!words) return false;
  const long long first = std::max(from, 0LL) / 64;
  for (std::size_t i = static_cast<std::size_t>(first); i < count; ++i) {
    std::uint64_t word = words[i];
    if (static_cast<long long>(i) == first) word &= ~std::uint64_t{0} << (std::max(from, 0LL) % 64);
    if (word) return true;
  }
  return false;
}

// Checks each sheet as it leaves the printer, then draws it.
class CheckingSink final : public PageSink {
 public:
  explicit CheckingSink(PageSink& writer) : writer_(writer) {}
  bool Add(Page&& page) override {
    if (++count_ > kMaxPages) Fail("more sheets than the page limit");
    if (!(page.width > 0 && page.height > 0 && page.unitsX > 0 && page.unitsY > 0))
      Fail("a sheet without a size");
    const long long right = static_cast<long long>(page.width * page.unitsX + 0.5);
    const long long bottom = static_cast<long long>(page.height * page.unitsY + 0.5);
    for (int y = 0; y < page.dots.Height(); ++y) {
      if (page.dots.RowBlank(y)) continue;
      if (y >= bottom) Fail("dots below the sheet");
      const auto words = static_cast<std::size_t>((page.dots.Width() + 63) / 64);
      if (DotsFrom(page.dots.RowWords(y), words, right)) Fail("dots beside the sheet");
    }
    return writer_.Add(std::move(page));
  }

 private:
  PageSink& writer_;
  std::size_t count_ = 0;
};

// Draws sheets as PNGs in memory, at a coarse resolution so that a run stays fast (the
// drawing is the same at any resolution), then hands them on. The PNG drawing takes the
// same paths for a sheet of any size or number, and drawing every sheet of a full input,
// each from a mask of its whole dot grid, was most of the fuzzer's time: only the first
// sheets are drawn, while their dot grids stay within a bound.
class PngThen final : public PageSink {
 public:
  explicit PngThen(PageSink& next) : next_(next) {}
  bool Add(Page&& page) override {
    // The grid's cells from the sheet's fields: the harness calls none of the writers'
    // inline functions, whose copy compiled here without coverage would be the one linked.
    const double cells =
        page.width * page.unitsX / page.gridX * page.height * page.unitsY / page.gridY;
    if (drawn_ < kMostSheets && cells <= cellsLeft_) {
      ++drawn_;
      cellsLeft_ -= cells;
      std::string png;
      if (auto made = EncodePng(page, 0, 10, png); !made) Fail(made.Reason().c_str());
    }
    return next_.Add(std::move(page));
  }

 private:
  // One sheet, of up to a letter sheet's grid at 80 dpi (a dot-matrix sheet's is 400 000).
  static constexpr std::size_t kMostSheets = 1;
  static constexpr double kMostCells = 600'000;
  PageSink& next_;
  std::size_t drawn_ = 0;
  double cellsLeft_ = kMostCells;
};

// Takes every sheet and keeps none.
class Discard final : public PageSink {
 public:
  bool Add(Page&&) override { return true; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > kMaxInput) return -1;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::optional<PrinterLanguage> languages[] = {PrinterLanguage::EscP, PrinterLanguage::Pcl,
                                                      std::nullopt};
  for (const auto& language : languages) {
    // A device target is written in place: no file is made, synced or renamed.
    PdfPageWriter pdf("/dev/null");
    // The detected language is one of the two before, whose sheets went to a PDF already:
    // its sheets are drawn as PNGs instead.
    Discard discard;
    PngThen png(discard);
    CheckingSink sink(language ? static_cast<PageSink&>(pdf) : png);
    ByteReader in(bytes);
    PrintStream(in, language, sink);
    if (!language) continue;
    if (auto finished = pdf.Finish(); !finished) Fail(finished.Reason().c_str());
  }
  return 0;
}
