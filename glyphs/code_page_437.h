#pragma once
// Code page 437, the character set of the PC screen and of the printers' text mode.
#include <cstdint>
#include <string>
#include <string_view>

namespace ovcurve {

// The Unicode character that the PC shows for a code page 437 byte (0..31 are the PC's
// graphic symbols, as the screen draws them).
char32_t Cp437ToUnicode(std::uint8_t byte);

// The key text a typed character gives on the PC: a printable ASCII character itself, any
// other character the code page 437 byte that shows it; empty for control characters and
// for characters the code page lacks.
std::string Cp437KeyText(char32_t c);

// UTF-8 text of code page 437 bytes.
std::string Cp437ToUtf8(std::string_view bytes);

// UTF-8 encoding of one character.
void AppendUtf8(std::string& out, char32_t c);

}  // namespace ovcurve
