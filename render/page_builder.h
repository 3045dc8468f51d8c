#pragma once
// Gathers what an interpreter prints onto the sheet in hand: paints dots into the sheet's
// bitmap, merges characters into runs, and closes the sheet at its final size. The sheet's
// size may still change while it is printed on, so it is painted as the largest of the
// sizes it can take and cut to the one it has when it leaves the printer.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "render/page_model.h"

namespace ovcurve {

struct SheetSize {
  double width;  // inches
  double height;
};

class PageBuilder {
 public:
  // `sizes`: every size a sheet of this printer can have.
  PageBuilder(int unitsX, int unitsY, std::vector<SheetSize> sizes);

  // Page units are clamped to a range no page comes near, so that no input can overflow them.
  static std::int32_t Clamp(long long units);

  void AddDots(long long x, long long y, long long width, long long height);
  // One row of raster graphics: bit i of `row` (the first byte's top bit first) is a black
  // dot `dot` page units square at (left + i * dot, y). The same as a run of AddDots calls,
  // one per run of dots, at a fraction of the cost.
  void AddRasterRow(long long left, long long y, long long dot, std::string_view row);
  void AddChar(double x, double baseline, double pitch, double fontSize, char c);
  bool HasMarks() const { return marked_; }
  // The rightmost edge of anything put on the sheet, in inches.
  double RightmostInches() const;
  // Closes the sheet at the given size (one of the sizes given at the start): marks outside
  // it are dropped or cut at its edges.
  Page Finish(double width, double height);
  // Set once the sheet holds as many dots or characters as one may; says which. Further
  // marks are not kept.
  const std::string& Overflow() const { return overflow_; }

 private:
  // Sheet sizes a printer may have whose grids a raster row keeps track of; the printers
  // have five at most.
  static constexpr std::size_t kMostSizes = 8;

  // A sheet size with the grid of the marks as cut at its edges.
  struct Fit {
    SheetSize size;
    long long right, bottom;  // page units
    int gridX, gridY;
    bool any = false;
    // The rows of the last mark taken into gridY: a row of marks need not take them again.
    long long refinedY0 = -1, refinedY1 = -1;
  };

  // What the last raster row came to, taken again by a row of the same dots at the same
  // place: most raster rows of a graph repeat the row above (its upright lines), and their
  // runs, their cost and their steps do not change with the height they are printed at.
  struct RasterRepeat {
    bool valid = false;
    long long left = 0, dot = 0;
    std::string dots;  // the row's bytes up to its last one that is not zero
    std::array<bool, kMostSizes> rowInFit{};
    std::uint64_t words = 0;  // the row's cost for each page unit of its height
    // For each sheet, the gcd of the steps the row gave its grid; 0 for none.
    std::array<long long, kMostSizes> steps{};
    std::size_t firstWord = 0, endWord = 0;  // the words of rowWords_ the runs marked
  };

  void Reset();
  // Paints a raster row's runs, within the sheet's rows [py0, py1), into rowWords_ and
  // gathers into repeat_ what the row came to; false when the budget ran out in it.
  bool ScanRasterRow(long long left, long long py0, long long py1, long long dot,
                     std::string_view row, std::size_t lastBit,
                     const std::array<bool, kMostSizes>& rowInFit);
  // Clears the words of rowWords_ the last raster row left and forgets that row.
  void ForgetRasterRow();
  // Counts a mark's cost against the limit; false (and told) when it is over.
  bool Afford(long long x0, long long y0, long long x1, long long y1);
  // Tells the overflow of dots; false.
  bool TooManyDots();

  int unitsX_;
  int unitsY_;
  std::vector<Fit> fits_;
  int extentX_ = 0;  // the largest sheet, in page units
  int extentY_ = 0;
  double widest_ = 0;  // the widest sheet, in inches
  double lowest_ = 0;  // the tallest
  DotBitmap dots_;
  // One row of the largest sheet, kept for the printer's life: the words of the last raster
  // row, clear outside them.
  std::vector<std::uint64_t> rowWords_;
  RasterRepeat repeat_;
  std::uint64_t painted_ = 0;
  std::array<long long, 4> last_{};  // the last mark painted: left, top, right, bottom
  std::vector<TextRun> text_;
  std::size_t characters_ = 0;
  bool marked_ = false;
  long long rightmostDots_ = 0;  // page units
  double rightmostText_ = 0;     // inches
  std::string overflow_;
};

}  // namespace ovcurve
