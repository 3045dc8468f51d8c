#pragma once
// Byte streams composed the way the printouts compose theirs, for the interpreter tests.
#include <string>
#include <vector>

namespace ovcurve::test {

inline const std::string kEsc = "\x1b";
inline const std::string kCrLf = "\r\n";

// One Epson band line: the 12-character label, ESC L with the column count, the columns.
inline std::string EpsonBand(const std::string& label, const std::string& columns) {
  const auto n = columns.size();
  return label + kEsc + "L" + static_cast<char>(n % 256) + static_cast<char>(n / 256) + columns +
         kCrLf;
}

// A framed Epson graph of q columns and `rows` dot rows plus the bottom edge, banded as the
// printout bands it: top row and bottom edge solid, columns 0 and q - 1 on every row.
inline std::string EpsonFrame(int q, int rows, int labelWidth = 12) {
  std::string out = kEsc + "A" + static_cast<char>(8) + kCrLf;
  std::string band(static_cast<std::size_t>(q), '\0');
  const std::string label(static_cast<std::size_t>(labelWidth), ' ');
  for (int row = 0; row <= rows; ++row) {
    const int bit = 0x80 >> (row % 8);
    for (int c = 0; c < q; ++c) {
      if (row == 0 || row == rows || c == 0 || c == q - 1)
        band[static_cast<std::size_t>(c)] =
            static_cast<char>(band[static_cast<std::size_t>(c)] | bit);
    }
    if (row % 8 == 7 || row == rows) {
      out += EpsonBand(label, band);
      band.assign(static_cast<std::size_t>(q), '\0');
    }
  }
  out += kEsc + "A" + static_cast<char>(12) + kCrLf;
  return out;
}

inline std::string LaserJetPrologue() {
  return kEsc + "E" + kCrLf + kEsc + "*r3F" + kEsc + "*t150R" + kEsc + "&l0C" + kEsc + "*b0M" +
         kEsc + "*p0Y" + kEsc + "*r1A";
}

// One LaserJet raster row: label, transfer command, 25 blank margin bytes, the graph bytes.
inline std::string LaserJetRow(const std::string& label, const std::string& graph) {
  return label + kEsc + "*b" + std::to_string(graph.size() + 25) + "W" + std::string(25, '\0') +
         graph + kCrLf;
}

inline std::string LaserJetEpilogue() { return kEsc + "*rB" + kCrLf + kEsc + "&l6D" + kCrLf; }

}  // namespace ovcurve::test
