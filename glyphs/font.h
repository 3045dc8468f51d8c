#pragma once
// Glyphs of the classic VGA character set for the three cell heights the program uses.
// The tables are generated at build time from the system's VGA console fonts.
#include <cstdint>

namespace ovcurve {

// Rows of one glyph, top row first; bit 7 of each byte is the leftmost pixel.
// height is 8, 14 or 16; any other height falls back to 16.
const std::uint8_t* GlyphRows(int height, std::uint8_t character);

}  // namespace ovcurve
