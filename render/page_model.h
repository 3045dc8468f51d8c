#pragma once
// What a printer puts on paper, page by page: dots at physical positions and runs of
// fixed-pitch text. The printer interpreters build it from a byte stream; the page writers
// turn it into PDF or PNG. Nothing here knows a printer language or an output format.
#include <cstdint>
#include <string>
#include <vector>

namespace ovcurve {

enum class PrinterLanguage { EscP, Pcl };

// A rectangle of black dots, in page units from the sheet's top left corner.
struct DotRun {
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;
};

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
  double width = 8.5;   // inches
  double height = 11.0;
  int unitsX = 1;       // page units per inch of the dot positions
  int unitsY = 1;
  std::vector<DotRun> dots;
  std::vector<TextRun> text;

  bool Blank() const;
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
