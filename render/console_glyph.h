#pragma once
// Printed characters drawn from the VGA console font the screen uses, as rectangles scaled
// to the character cell: text for outputs that have no font of their own (PNG pages) and for
// the characters a standard PDF font lacks, with no font looked up on the machine.
#include <cstddef>
#include <cstdint>

#include "render/page_model.h"

namespace ovcurve {

// One lit stretch of a glyph, in points from the sheet's top left corner.
struct GlyphRectangle {
  double x, y, width, height;
};

// Calls draw(GlyphRectangle) for each horizontal stretch of lit pixels of character `index`
// of the run, its 8 by 16 glyph stretched over the run's cell: the pitch wide, the font size
// high, the glyph's baseline row on the run's baseline.
template <typename Draw>
void ForEachGlyphRectangle(const TextRun& run, std::size_t index, Draw draw);

// The glyph rows of a character in the 16-row font; bit 7 is the leftmost pixel.
const std::uint8_t* ConsoleGlyph(std::uint8_t character);

// The 16-row font's rows above its baseline (the glyphs' descenders hang below it).
constexpr int kConsoleGlyphRows = 16;
constexpr int kConsoleBaselineRow = 12;

template <typename Draw>
void ForEachGlyphRectangle(const TextRun& run, std::size_t index, Draw draw) {
  const std::uint8_t* rows = ConsoleGlyph(static_cast<std::uint8_t>(run.text[index]));
  const double pixelWidth = 72.0 * run.pitch / 8;
  const double pixelHeight = run.fontSize / kConsoleGlyphRows;
  const double left = 72.0 * (run.x + static_cast<double>(index) * run.pitch);
  const double top = 72.0 * run.baseline - kConsoleBaselineRow * pixelHeight;
  for (int r = 0; r < kConsoleGlyphRows; ++r) {
    const unsigned bits = rows[r];
    for (int c = 0; c < 8;) {
      if (!(bits & (0x80u >> c))) {
        ++c;
        continue;
      }
      const int from = c;
      while (c < 8 && (bits & (0x80u >> c))) ++c;
      draw(GlyphRectangle{left + from * pixelWidth, top + r * pixelHeight, (c - from) * pixelWidth,
                          pixelHeight});
    }
  }
}

}  // namespace ovcurve
