#pragma once
// PC key codes for the browser's keyboard events: the one place that knows both.
#include <string>
#include <string_view>

namespace ovcurve {

// The key text ReadKey gives for a key press, from the event's `key` value: Enter, Esc,
// Backspace, Tab, the function and cursor keys (the keypad with NumLock off reports these
// names too), Ctrl with a letter, and typed characters of code page 437. "" when the press
// is not a key of the PC keyboard.
std::string KeyTextForBrowserKey(std::string_view key, bool ctrl);

}  // namespace ovcurve
