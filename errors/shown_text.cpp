#include "errors/shown_text.h"

#include <cstdint>

namespace ovcurve {
namespace {

// The length of the UTF-8 sequence that starts with `lead`, 0 if no sequence starts so.
std::size_t SequenceLength(std::uint8_t lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

}  // namespace

Utf8Character Utf8CharacterAt(std::string_view text, std::size_t at) {
  const auto lead = static_cast<std::uint8_t>(text[at]);
  const std::size_t length = SequenceLength(lead);
  char32_t u = length == 1 ? lead : lead & (0x7F >> length);
  bool formed = length != 0 && at + length <= text.size();
  for (std::size_t taken = 1; formed && taken < length; ++taken) {
    const auto next = static_cast<std::uint8_t>(text[at + taken]);
    formed = (next & 0xC0) == 0x80;
    u = (u << 6) | (next & 0x3F);
  }
  // Overlong forms, surrogates and code points past Unicode's last are not characters.
  const char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
  formed = formed && u >= least[length] && (u < 0xD800 || u > 0xDFFF) && u <= 0x10FFFF;
  if (!formed) return {lead, 1, false};
  return {u, length, true};
}

bool IsControlCharacter(char32_t code) { return code < 0x20 || (code >= 0x7F && code < 0xA0); }

std::string ShownText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    const Utf8Character c = Utf8CharacterAt(text, at);
    if (IsControlCharacter(c.code))
      out += '?';
    else
      out.append(text.substr(at, c.length));
    at += c.length;
  }
  return out;
}

}  // namespace ovcurve
