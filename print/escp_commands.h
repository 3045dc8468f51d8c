#pragma once
// The Epson/IBM ESC/P commands the dot-matrix printouts send.
#include <cstddef>
#include <string_view>

namespace ovcurve::escp {

// ESC A n: line spacing n/72 inch. At 8/72 the eight-dot bands of a bit image touch.
inline constexpr std::string_view kBandSpacing =
    "\x1b"
    "A\x08";
// ESC A 12: line spacing back to 12/72 (one sixth of an) inch for text.
inline constexpr std::string_view kTextSpacing =
    "\x1b"
    "A\x0c";
// Form feed: the next page.
inline constexpr std::string_view kFormFeed = "\f";

// ESC L n1 n2: a double-density bit image (120 dots per inch) of n1 + 256 x n2 columns, one
// byte per column with its top dot in bit 7. Writes the four bytes at `at`.
constexpr std::size_t kBitImageHeaderBytes = 4;
inline void PutBitImageHeader(char* at, int columns) {
  at[0] = 27;
  at[1] = 'L';
  at[2] = static_cast<char>(columns % 256);
  at[3] = static_cast<char>(columns / 256);
}

}  // namespace ovcurve::escp
