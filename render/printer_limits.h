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
// Dot runs painted on one sheet, a run being up to 64 dots side by side in one row of page
// units (one machine word of the sheet's bitmap), overprinting counted again: a sheet of
// 11 x 17 inches covered in single 600-dpi dots is 34 million. Painting a sheet up to the
// limit takes a fraction of a second.
constexpr std::uint64_t kMaxDotRunsPerPage = 48'000'000;
// Characters on one sheet: a full wide sheet of condensed text is about 25 000.
constexpr std::size_t kMaxCharactersPerPage = 32'768;

// Pixels of PNG pages in one job (a repeated blank page not counted): writing them takes
// about a minute. A printout of the program is about 35 million.
constexpr std::uint64_t kMaxPngPixels = 500'000'000;

// Bytes of compressed page content (dots and text) of a PDF job, which wait in a scratch file
// until the document is written: a printout of the program is about 10 KB, a sheet of
// 600-dpi noise about 8 MB, a sheet of the most text a few hundred KB.
constexpr std::uint64_t kMaxPdfContentBytes = 256ull * 1024 * 1024;

}  // namespace ovcurve
