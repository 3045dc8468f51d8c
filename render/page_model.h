#pragma once
// What a printer puts on paper, page by page: dots at physical positions and runs of
// fixed-pitch text. The printer interpreters build it from a byte stream; the page writers
// turn it into PDF or PNG. Nothing here knows a printer language or an output format.
#include <cstdint>
#include <string>
#include <vector>

#include "render/dot_bitmap.h"

namespace ovcurve {

enum class PrinterLanguage { EscP, Pcl };

// Characters printed one cell after another; character i stands in the cell whose left edge
// is x + i * pitch. Positions are inches from the sheet's top left corner.
struct TextRun {
  double x = 0;
  double baseline = 0;
  double pitch = 0.1;      // inches per character
  double fontSize = 12.0;  // points
  std::string text;        // code page 437 bytes
};

struct Page {
  double width = 8.5;  // inches
  double height = 11.0;
  int unitsX = 1;  // page units per inch of the dot positions
  int unitsY = 1;
  // The dots on the sheet, one bit per page unit from its top left corner.
  DotBitmap dots;
  // The coarsest steps, in page units, that hold every edge of every mark the printer made:
  // the dots are whole cells of this grid.
  int gridX = 1;
  int gridY = 1;
  std::vector<TextRun> text;

  bool HasDots() const { return !dots.Empty(); }
  double InchesX(std::int32_t units) const { return static_cast<double>(units) / unitsX; }
  double InchesY(std::int32_t units) const { return static_cast<double>(units) / unitsY; }
};

// Something in the stream the printer would not have understood; each kind is told once.
struct StreamProblem {
  std::string what;
  int count = 0;
};

struct PrintedJob {
  PrinterLanguage language = PrinterLanguage::EscP;
  std::vector<Page> pages;
  std::vector<StreamProblem> problems;
};

// Collects problems so that each kind is told once, with how often it happened.
class ProblemList {
 public:
  void Add(const std::string& what);
  std::vector<StreamProblem> Take() { return std::move(problems_); }

 private:
  std::vector<StreamProblem> problems_;
};

}  // namespace ovcurve
