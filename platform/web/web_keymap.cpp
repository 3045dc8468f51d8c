#include "platform/web/web_keymap.h"

#include <map>

#include "glyphs/code_page_437.h"
#include "platform/services.h"

namespace ovcurve {
namespace {

// One character of UTF-8 text, or nothing when the text is not exactly one character.
bool SingleCharacter(std::string_view utf8, char32_t& c) {
  const auto* s = reinterpret_cast<const unsigned char*>(utf8.data());
  const std::size_t n = utf8.size();
  if (n == 1 && s[0] < 0x80) return c = s[0], true;
  if (n == 2 && (s[0] & 0xE0) == 0xC0) return c = ((s[0] & 0x1Fu) << 6) | (s[1] & 0x3Fu), true;
  if (n == 3 && (s[0] & 0xF0) == 0xE0)
    return c = ((s[0] & 0x0Fu) << 12) | ((s[1] & 0x3Fu) << 6) | (s[2] & 0x3Fu), true;
  return false;
}

}  // namespace

std::string KeyTextForBrowserKey(std::string_view key, bool ctrl) {
  static const std::map<std::string_view, std::string> kNamed = {
      {"Enter", std::string(1, key::kEnter)},
      {"Escape", std::string(1, key::kEsc)},
      {"Backspace", std::string(1, key::kBackspace)},
      {"Tab", std::string(1, key::kTab)},
      {"F1", key::Extended(key::kF1)},
      {"F2", key::Extended(key::kF1 + 1)},
      {"F3", key::Extended(key::kF1 + 2)},
      {"F4", key::Extended(key::kF1 + 3)},
      {"F5", key::Extended(key::kF1 + 4)},
      {"F6", key::Extended(key::kF1 + 5)},
      {"F7", key::Extended(key::kF1 + 6)},
      {"F8", key::Extended(key::kF1 + 7)},
      {"F9", key::Extended(key::kF1 + 8)},
      {"F10", key::Extended(key::kF10)},
      {"F11", key::Extended(key::kF11)},
      {"F12", key::Extended(key::kF12)},
      {"ArrowUp", key::Extended(key::kUp)},
      {"ArrowDown", key::Extended(key::kDown)},
      {"ArrowLeft", key::Extended(key::kLeft)},
      {"ArrowRight", key::Extended(key::kRight)},
      {"Home", key::Extended(key::kHome)},
      {"End", key::Extended(key::kEnd)},
      {"PageUp", key::Extended(key::kPgUp)},
      {"PageDown", key::Extended(key::kPgDn)},
      {"Insert", key::Extended(key::kIns)},
      {"Delete", key::Extended(key::kDel)},
  };
  if (auto named = kNamed.find(key); named != kNamed.end()) return named->second;
  char32_t c = 0;
  if (!SingleCharacter(key, c)) return {};
  if (ctrl) {
    if (c >= 'a' && c <= 'z') return std::string(1, static_cast<char>(c - 'a' + 1));
    if (c >= 'A' && c <= 'Z') return std::string(1, static_cast<char>(c - 'A' + 1));
    return {};  // other Ctrl combinations are the browser's
  }
  return Cp437KeyText(c);
}

}  // namespace ovcurve
