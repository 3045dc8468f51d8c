/*
 * Checks how SDL key events become the strings that stand for PC keystrokes. KeyTextForKeyDown
 * handles presses with their modifiers, and KeyTextForTypedText handles UTF-8 text. An empty
 * result means no keystroke, so a key answered by one function is left empty by the other and does
 * not count twice.
 */
#ifdef OVCURVE_HAVE_WINDOW
#include "platform/window/sdl_keymap.h"

#include <gtest/gtest.h>

#include "platform/services.h"

namespace ovcurve {
namespace {

TEST(WindowKeys, KeyPressesGiveThePcCodes) {
  const struct {
    SDL_Keycode sdl;
    std::string pc;
  } cases[] = {
      {SDLK_RETURN, "\r"},
      {SDLK_KP_ENTER, "\r"},
      {SDLK_ESCAPE, "\x1b"},
      {SDLK_BACKSPACE, "\b"},
      {SDLK_TAB, "\t"},
      {SDLK_F1, key::Extended(59)},
      {SDLK_F10, key::Extended(68)},
      {SDLK_F11, key::Extended(133)},
      {SDLK_F12, key::Extended(134)},
      {SDLK_UP, key::Extended(72)},
      {SDLK_DOWN, key::Extended(80)},
      {SDLK_LEFT, key::Extended(75)},
      {SDLK_RIGHT, key::Extended(77)},
      {SDLK_HOME, key::Extended(71)},
      {SDLK_END, key::Extended(79)},
      {SDLK_PAGEUP, key::Extended(73)},
      {SDLK_PAGEDOWN, key::Extended(81)},
      {SDLK_INSERT, key::Extended(82)},
      {SDLK_DELETE, key::Extended(83)},
      {SDLK_a, ""},  // letters arrive as typed text, with their case
      {SDLK_LSHIFT, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(KeyTextForKeyDown(c.sdl, KMOD_NONE), c.pc) << c.sdl;
}

TEST(WindowKeys, KeypadAndControlKeys) {
  // Without NumLock the keypad gives the codes of the navigation keys: 8 matches Up (72) and the
  // period matches Delete (83).
  EXPECT_EQ(KeyTextForKeyDown(SDLK_KP_8, KMOD_NONE), key::Extended(72));
  EXPECT_EQ(KeyTextForKeyDown(SDLK_KP_PERIOD, KMOD_NONE), key::Extended(83));
  EXPECT_EQ(KeyTextForKeyDown(SDLK_KP_8, KMOD_NUM), "") << "with NumLock the digit is typed text";
  // Ctrl turns a letter into its place in the alphabet, from a = 1 to z = 26 (0x1a), with either
  // Ctrl key.
  EXPECT_EQ(KeyTextForKeyDown(SDLK_a, KMOD_LCTRL), "\x01");
  EXPECT_EQ(KeyTextForKeyDown(SDLK_z, KMOD_RCTRL), "\x1a");
}

TEST(WindowKeys, TypedTextIsCodePage437) {
  EXPECT_EQ(KeyTextForTypedText("a"), "a");
  EXPECT_EQ(KeyTextForTypedText("Z"), "Z");
  EXPECT_EQ(KeyTextForTypedText("{"), "{");
  EXPECT_EQ(KeyTextForTypedText("\xC3\xA9"), "\x82");  // é
  EXPECT_EQ(KeyTextForTypedText("\xE2\x82\xAC"), "");  // € is not on the PC's keyboard
  // Tab already comes from its key press.
  EXPECT_EQ(KeyTextForTypedText("\t"), "");
}

}  // namespace
}  // namespace ovcurve
#endif
