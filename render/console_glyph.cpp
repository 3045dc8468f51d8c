#include "render/console_glyph.h"

#include "glyphs/font.h"

namespace ovcurve {

const std::uint8_t* ConsoleGlyph(std::uint8_t character) {
  return GlyphRows(kConsoleGlyphRows, character);
}

}  // namespace ovcurve
