#pragma once
// Gathers what an interpreter prints onto the sheet in hand: merges characters into runs,
// keeps dot rectangles, and closes the sheet at its final size.
#include <cstdint>
#include <vector>

#include "render/page_model.h"

namespace ovcurve {

class PageBuilder {
 public:
  PageBuilder(int unitsX, int unitsY) : unitsX_(unitsX), unitsY_(unitsY) {}

  // Page units are clamped to a range no page comes near, so that no input can overflow them.
  static std::int32_t Clamp(long long units);

  void AddDots(long long x, long long y, long long width, long long height);
  void AddChar(double x, double baseline, double pitch, double fontSize, char c);
  bool HasMarks() const;
  // The rightmost edge of anything on the sheet, in inches.
  double RightmostInches() const;
  // Closes the sheet at the given size: marks outside it are dropped or cut at its edges.
  Page Finish(double width, double height);

 private:
  int unitsX_;
  int unitsY_;
  std::vector<DotRun> dots_;
  std::vector<TextRun> text_;
};

}  // namespace ovcurve
