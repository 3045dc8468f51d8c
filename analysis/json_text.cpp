#include "analysis/json_text.h"

#include <cstdio>

#include "errors/shown_text.h"

namespace ovcurve {
std::string JsonText(std::string_view text) {
  std::string out = "\"";
  for (std::size_t at = 0; at < text.size();) {
    const auto byte = static_cast<unsigned char>(text[at]);
    if (byte >= 0x80) {
      if (const Utf8Character c = Utf8CharacterAt(text, at); c.wellFormed) {
        out.append(text.substr(at, c.length));
        at += c.length;
        continue;
      }
    }
    if (byte == '"' || byte == '\\') {
      out += '\\';
      out += static_cast<char>(byte);
    } else if (byte < 0x20 || byte >= 0x7f) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
      out += escaped;
    } else {
      out += static_cast<char>(byte);
    }
    ++at;
  }
  return out + "\"";
}

}  // namespace ovcurve
