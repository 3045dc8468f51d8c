#include "errors/shown_text.h"

#include <gtest/gtest.h>

namespace ovcurve {
namespace {

TEST(ShownText, ControlCharactersCannotReachTheTerminal) {
  const struct {
    std::string text, shown;
  } kCases[] = {
      {"MOTOR1.OV1", "MOTOR1.OV1"},
      {"\x1b]0;title\x07", "?]0;title?"},  // a window title set by the text
      {"\x1b[2J\r\n", "?[2J??"},           // the screen rubbed out, a line forged
      {std::string("6\0", 2), "6?"},       // NUL and DEL
      {"\x7f", "?"},
      {"\xc2\x9b[2J", "?[2J"},                           // C1 CSI as UTF-8
      {"\x9b[2J", "?[2J"},                               // and as a lone byte
      {"caf\xc3\xa9 \xc5\x9b", "caf\xc3\xa9 \xc5\x9b"},  // letters whose bytes reach 0x9B
      {"caf\xe9", "caf\xe9"},                            // Latin-1: not UTF-8, not a control either
      {"\xe2\x82", "\xe2?"},  // a cut sequence, whose lone 0x82 is a C1 code
  };
  for (const auto& c : kCases) EXPECT_EQ(ShownText(c.text), c.shown) << c.text;
}

TEST(ShownText, Utf8CharactersAreTakenWholeOrByteByByte) {
  const struct {
    std::string text;
    char32_t code;
    std::size_t length;
    bool wellFormed;
  } kCases[] = {
      {"A", U'A', 1, true},
      {"\xc3\xa9", 0xE9, 2, true},
      {"\xe2\x82\xac", 0x20AC, 3, true},
      {"\xf0\x9f\x98\x80", 0x1F600, 4, true},
      {"\xc0\x80", 0xC0, 1, false},          // overlong
      {"\xed\xa0\x80", 0xED, 1, false},      // a surrogate
      {"\xf4\x90\x80\x80", 0xF4, 1, false},  // past U+10FFFF
      {"\xe2\x82", 0xE2, 1, false},          // cut short
      {"\x80", 0x80, 1, false},              // a continuation alone
  };
  for (const auto& c : kCases) {
    const Utf8Character u = Utf8CharacterAt(c.text, 0);
    EXPECT_EQ(u.code, c.code) << c.text;
    EXPECT_EQ(u.length, c.length) << c.text;
    EXPECT_EQ(u.wellFormed, c.wellFormed) << c.text;
  }
}

}  // namespace
}  // namespace ovcurve
