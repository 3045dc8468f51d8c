#pragma once
// The words of a PDF's first page with their boxes, as pdftotext -bbox finds them.
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/file_bytes.h"

namespace ovcurve::testing {

struct PdfWord {
  std::string text;
  double xMin = 0, yMin = 0, xMax = 0, yMax = 0;  // points from the page's top left
};

// Empty when pdftotext cannot read `pdf`.
inline std::vector<PdfWord> PdfWords(const std::string& pdf) {
  const std::string html = pdf + ".html";
  if (std::system(("pdftotext -bbox -f 1 -l 1 '" + pdf + "' '" + html + "'").c_str()) != 0)
    return {};
  std::vector<PdfWord> words;
  std::istringstream in(ReadWholeFile(html));
  for (std::string line; std::getline(in, line);) {
    const auto at = line.find("<word xMin=\"");
    if (at == std::string::npos) continue;
    PdfWord w;
    char text[128] = {};
    if (std::sscanf(line.c_str() + at,
                    "<word xMin=\"%lf\" yMin=\"%lf\" xMax=\"%lf\" yMax=\"%lf\">%127[^<]", &w.xMin,
                    &w.yMin, &w.xMax, &w.yMax, text) == 5) {
      w.text = text;
      words.push_back(w);
    }
  }
  return words;
}

}  // namespace ovcurve::testing
