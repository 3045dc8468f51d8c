#include "sheet/sheet_text.h"

#include <cstddef>
#include <cstdint>

#include "errors/shown_text.h"

namespace ovcurve {

namespace {

constexpr char kMissing = '?';

// The characters WinAnsi puts at 0x80 to 0x9F, where Latin-1 has control codes; 0 where it
// has none either.
constexpr char32_t kHighControls[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 0x80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,       // 0x88
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 0x90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,  // 0x98
};

char WinAnsiByte(char32_t u) {
  if ((u >= 0x20 && u < 0x7F) || (u >= 0xA0 && u <= 0xFF)) return static_cast<char>(u);
  for (std::size_t i = 0; i < std::size(kHighControls); ++i)
    if (kHighControls[i] != 0 && kHighControls[i] == u) return static_cast<char>(0x80 + i);
  return kMissing;
}

// Calls `take` with each character of `utf8` in order, and with kMissing in place of each
// byte that is not part of a well-formed sequence.
template <typename Take>
void EachCharacter(const std::string& utf8, Take take) {
  for (std::size_t i = 0; i < utf8.size();) {
    const Utf8Character c = Utf8CharacterAt(utf8, i);
    take(c.wellFormed ? c.code : char32_t{kMissing});
    i += c.length;
  }
}

void AppendUtf8(std::string& out, char32_t u) {
  if (u < 0x80) {
    out += static_cast<char>(u);
    return;
  }
  const int tail = u < 0x800 ? 1 : u < 0x10000 ? 2 : 3;
  const unsigned lead[] = {0, 0xC0, 0xE0, 0xF0};
  out += static_cast<char>(lead[tail] | (u >> (6 * tail)));
  for (int k = tail - 1; k >= 0; --k) out += static_cast<char>(0x80 | ((u >> (6 * k)) & 0x3F));
}

}  // namespace

std::string WinAnsiText(const std::string& utf8) {
  std::string out;
  out.reserve(utf8.size());
  EachCharacter(utf8, [&](char32_t u) { out += WinAnsiByte(u); });
  return out;
}

std::string ShownUtf8Text(const std::string& utf8) {
  std::string out;
  out.reserve(utf8.size());
  EachCharacter(
      utf8, [&](char32_t u) { AppendUtf8(out, IsControlCharacter(u) ? char32_t{kMissing} : u); });
  return out;
}

}  // namespace ovcurve
