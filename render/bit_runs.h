#pragma once
// Runs of set bits found a machine word at a time, so that going over a row costs its words
// and its runs, not its bits: the printers' raster rows (bytes, the top bit first) and the
// sheet's bitmap rows (words, bit x of a row being bit x % 64 of word x / 64).
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace ovcurve {

// Calls run(start, end) for each run [start, end) of set bits among the bits [from, to) of a
// sequence of 64-bit words, wordAt(k) giving bits 64k to 64k + 63 with the first of them in
// the lowest place.
template <typename WordAt, typename Run>
void ForEachRunOfWords(std::size_t from, std::size_t to, WordAt wordAt, Run run) {
  if (from >= to) return;
  constexpr std::size_t kNone = static_cast<std::size_t>(-1);
  std::size_t open = kNone;  // the start of a run still going at the end of a word
  for (std::size_t k = from / 64; k * 64 < to; ++k) {
    std::uint64_t w = wordAt(k);
    const std::size_t base = k * 64;
    // Bits before `from` and from `to` on are not looked at.
    if (from > base) w &= ~0ull << (from - base);
    if (to < base + 64) w &= (1ull << (to - base)) - 1;
    if (open == kNone && w == 0) continue;
    std::size_t pos = 0;
    while (pos < 64) {
      if (open == kNone) {
        const std::uint64_t rest = w >> pos;
        if (rest == 0) break;
        pos += static_cast<std::size_t>(std::countr_zero(rest));
        open = base + pos;
      } else {
        const std::uint64_t rest = ~w >> pos;
        if (rest == 0) break;  // set to the end of the word: the run goes on
        pos += static_cast<std::size_t>(std::countr_zero(rest));
        run(open, base + pos);
        open = kNone;
      }
    }
  }
  if (open != kNone) run(open, to);
}

// Byte b with its bits in the opposite order.
inline constexpr std::array<std::uint8_t, 256> kReversedBits = [] {
  std::array<std::uint8_t, 256> table{};
  for (unsigned b = 0; b < 256; ++b) {
    unsigned r = 0;
    for (int i = 0; i < 8; ++i) r |= ((b >> i) & 1u) << (7 - i);
    table[b] = static_cast<std::uint8_t>(r);
  }
  return table;
}();

// The runs of set bits of a raster row, bit i being bit 7 - i % 8 of byte i / 8, among the
// bits [from, to); bits past the row's end are clear.
template <typename Run>
void ForEachRasterRun(std::string_view row, std::size_t from, std::size_t to, Run run) {
  ForEachRunOfWords(
      from, to,
      [row](std::size_t k) -> std::uint64_t {
        std::uint64_t w = 0;
        const std::size_t at = k * 8;
        if (at + 8 <= row.size()) {
          // Eight bytes at once, each with its bits turned around in place: a row is mostly
          // zero bytes, and a table look-up a byte costs more than these few shifts a word.
          for (std::size_t b = 0; b < 8; ++b)
            w |= std::uint64_t{static_cast<unsigned char>(row[at + b])} << (8 * b);
          if (w == 0) return w;
          w = ((w >> 1) & 0x5555555555555555ull) | ((w & 0x5555555555555555ull) << 1);
          w = ((w >> 2) & 0x3333333333333333ull) | ((w & 0x3333333333333333ull) << 2);
          return ((w >> 4) & 0x0F0F0F0F0F0F0F0Full) | ((w & 0x0F0F0F0F0F0F0F0Full) << 4);
        }
        for (std::size_t b = 0; at + b < row.size(); ++b)
          w |= std::uint64_t{kReversedBits[static_cast<unsigned char>(row[at + b])]} << (8 * b);
        return w;
      },
      run);
}

// The runs of set bits among the bits [0, to) of a bitmap row.
template <typename Run>
void ForEachBitmapRun(const std::uint64_t* words, std::size_t to, Run run) {
  ForEachRunOfWords(
      0, to, [words](std::size_t k) { return words[k]; }, run);
}

}  // namespace ovcurve
