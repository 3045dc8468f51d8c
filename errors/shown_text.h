#pragma once
// Text from outside the program (a settings file's bytes, a file name, a script's token) as
// the program shows it again. A terminal takes the control characters it is sent as commands
// (an escape sequence can retitle the window, move the cursor or rub out what was said), and
// a parser of XML or JSON refuses bytes that are not well-formed UTF-8.
#include <cstddef>
#include <string>
#include <string_view>

namespace ovcurve {

// One character of UTF-8 text: its code point and the bytes it takes; or a byte that starts
// no well-formed sequence (an overlong form, a surrogate, a cut sequence), alone.
struct Utf8Character {
  char32_t code = 0;  // the byte itself when not well formed
  std::size_t length = 1;
  bool wellFormed = false;
};

// The character that starts at `at` (< text.size()).
Utf8Character Utf8CharacterAt(std::string_view text, std::size_t at);

// The C0 controls, DEL and the C1 controls.
bool IsControlCharacter(char32_t code);

// `text` for a message on standard error, whether or not that is a terminal: each control
// character as '?' (a C1 control also when it stands as a lone byte), all else as it is.
std::string ShownText(std::string_view text);

}  // namespace ovcurve
