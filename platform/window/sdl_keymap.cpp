#include "platform/window/sdl_keymap.h"

#include "glyphs/code_page_437.h"
#include "platform/services.h"

namespace ovcurve {

std::string KeyTextForKeyDown(SDL_Keycode k, Uint16 modifiers) {
  if ((modifiers & KMOD_CTRL) && k >= SDLK_a && k <= SDLK_z)
    return std::string(1, static_cast<char>(k - SDLK_a + 1));  // Ctrl+A is character 1
  if (!(modifiers & KMOD_NUM)) {
    // The keypad doubles as the cursor keys while NumLock is off.
    switch (k) {
      case SDLK_KP_8: return key::Extended(key::kUp);
      case SDLK_KP_2: return key::Extended(key::kDown);
      case SDLK_KP_4: return key::Extended(key::kLeft);
      case SDLK_KP_6: return key::Extended(key::kRight);
      case SDLK_KP_7: return key::Extended(key::kHome);
      case SDLK_KP_1: return key::Extended(key::kEnd);
      case SDLK_KP_9: return key::Extended(key::kPgUp);
      case SDLK_KP_3: return key::Extended(key::kPgDn);
      case SDLK_KP_0: return key::Extended(key::kIns);
      case SDLK_KP_PERIOD: return key::Extended(key::kDel);
      default: break;
    }
  }
  switch (k) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return std::string(1, key::kEnter);
    case SDLK_ESCAPE: return std::string(1, key::kEsc);
    case SDLK_BACKSPACE: return std::string(1, key::kBackspace);
    case SDLK_TAB: return std::string(1, key::kTab);
    case SDLK_F1:
    case SDLK_F2:
    case SDLK_F3:
    case SDLK_F4:
    case SDLK_F5:
    case SDLK_F6:
    case SDLK_F7:
    case SDLK_F8:
    case SDLK_F9:
    case SDLK_F10: return key::Extended(key::kF1 + static_cast<int>(k - SDLK_F1));
    case SDLK_F11: return key::Extended(key::kF11);
    case SDLK_F12: return key::Extended(key::kF12);
    case SDLK_UP: return key::Extended(key::kUp);
    case SDLK_DOWN: return key::Extended(key::kDown);
    case SDLK_LEFT: return key::Extended(key::kLeft);
    case SDLK_RIGHT: return key::Extended(key::kRight);
    case SDLK_HOME: return key::Extended(key::kHome);
    case SDLK_END: return key::Extended(key::kEnd);
    case SDLK_PAGEUP: return key::Extended(key::kPgUp);
    case SDLK_PAGEDOWN: return key::Extended(key::kPgDn);
    case SDLK_INSERT: return key::Extended(key::kIns);
    case SDLK_DELETE: return key::Extended(key::kDel);
    default: return {};
  }
}

std::string KeyTextForTypedText(const char* utf8) {
  // Decode one UTF-8 character.
  const auto* s = reinterpret_cast<const unsigned char*>(utf8);
  char32_t c = 0;
  int extra = 0;
  if (s[0] < 0x80)
    c = s[0];
  else if ((s[0] & 0xE0) == 0xC0)
    c = s[0] & 0x1F, extra = 1;
  else if ((s[0] & 0xF0) == 0xE0)
    c = s[0] & 0x0F, extra = 2;
  else if ((s[0] & 0xF8) == 0xF0)
    c = s[0] & 0x07, extra = 3;
  else
    return {};
  for (int i = 1; i <= extra; ++i) {
    if ((s[i] & 0xC0) != 0x80) return {};
    c = (c << 6) | (s[i] & 0x3F);
  }
  return Cp437KeyText(c);  // control keys come as key presses
}

}  // namespace ovcurve
