#pragma once
// The bytes of ESC/P commands, made from their names (escp_commands.h), and the two-byte
// numbers their arguments carry.
#include <array>
#include <cstddef>
#include <string_view>

#include "printer_commands/control_codes.h"
#include "printer_commands/escp_commands.h"

namespace ovcurve::escp {

// One command with its arguments, made when the program is built.
template <std::size_t N>
struct Sequence {
  std::array<char, N> bytes;
  constexpr std::string_view View() const { return {bytes.data(), N}; }
};

// ESC, the command's letter and its argument bytes. A count of arguments other than the
// command's, or an argument that is no byte, does not build.
template <typename... Arguments>
consteval Sequence<2 + sizeof...(Arguments)> Bytes(Command command, Arguments... arguments) {
  if (static_cast<std::size_t>(command.arguments) != sizeof...(Arguments))
    throw "the command takes another number of arguments";
  if (((arguments < 0 || arguments > 255) || ...)) throw "an argument is one byte";
  return {{control::kEscape, command.letter, static_cast<char>(arguments)...}};
}

// A number of two argument bytes, low byte first: a bit image's column count, a position.
constexpr int TwoByteNumber(unsigned char low, unsigned char high) { return low + 256 * high; }

// Writes the kBitImageHeaderBytes bytes that start a bit image of `columns` columns at `at`.
inline void PutBitImageHeader(char* at, const BitImage& image, int columns) {
  at[0] = control::kEscape;
  at[1] = image.letter;
  at[2] = static_cast<char>(columns % 256);
  at[3] = static_cast<char>(columns / 256);
}

}  // namespace ovcurve::escp
