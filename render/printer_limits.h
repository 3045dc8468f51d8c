#pragma once
// The virtual printer's bounds. A printout of the program is two pages of a few hundred
// thousand dots and a few thousand characters; each bound lies far beyond that, and keeps a
// hostile stream's memory and time in proportion to the paper it could cover.
#include <cstddef>
#include <cstdint>

namespace ovcurve {

// Pages of one job: a long listing fits, and the time to write them stays in minutes.
constexpr std::size_t kMaxPages = 1000;
// Bytes of one input file: far beyond any printer stream, small enough to read in a minute.
constexpr std::uint64_t kMaxInputBytes = 256ull * 1024 * 1024;
// Dots painted on one sheet, overprinting counted again and every row of a mark counted as
// at least 64 dots (the machine word painted): 8 times a whole 11 x 17 inch sheet at 600 dpi,
// so that painting one sheet takes at most a few milliseconds.
constexpr std::uint64_t kMaxDotsPerPage = 512ull * 1024 * 1024;
// Characters on one sheet: a full wide sheet of condensed text is about 25 000.
constexpr std::size_t kMaxCharactersPerPage = 100'000;

}  // namespace ovcurve
