#pragma once
// PC key codes for SDL key events: the one place that knows both.
#include <SDL.h>

#include <string>

namespace ovcurve {

// The key text ReadKey gives for a key press that produces no text (Enter, Esc, function and
// cursor keys, the keypad with NumLock off, Ctrl with a letter), or "" when the press is not
// a key of the PC keyboard or arrives as typed text.
std::string KeyTextForKeyDown(SDL_Keycode keycode, Uint16 modifiers);

// The key text for typed text (one character of code page 437), or "" for text the PC
// keyboard could not type.
std::string KeyTextForTypedText(const char* utf8);

}  // namespace ovcurve
