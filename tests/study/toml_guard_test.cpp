// The guard before the TOML reader: characters beyond ASCII where the reader would ask whether
// they are blanks are refused at their line and column, and wherever TOML allows them (strings
// and comments of every form) they pass, so that every such valid study is read as before.
#include "study/toml_guard.h"

#include <gtest/gtest.h>

#include <string>

#include "study/study_file.h"

namespace ovcurve {
namespace {

// Characters beyond ASCII, as UTF-8: the reader cannot tell whether § or Ó is a blank.
const std::string kS = "\xc2\xa7";         // §
const std::string kO = "\xc3\x93";         // Ó
const std::string kU = "\xc3\x9c";         // Ü
const std::string kDeg = "\xc2\xb0";       // °
const std::string kDash = "\xe2\x80\x93";  // –

// What the fuzzer found: a bare value that runs on through quotes to a character beyond ASCII.
const std::string kFuzzerFind(
    "seit = 4old_st\x01\0\0\0recordaccelerat0iotall_timd_s\x01"
    "BBBBBBBBBBBBBB'\0\0\"MO\0B\xc3\x93ltall_till_tim_all_tim_tim",
    98);

constexpr const char* kOutside = "a character that is not ASCII outside a string or a comment";
constexpr const char* kEscape = "right after a backslash, which begins no escape";
constexpr const char* kLineEnd =
    "first after a line-ending backslash, which the TOML reader cannot take: put it on the "
    "backslash's line, or drop the backslash";

TEST(TomlGuard, RefusesWhereTheReaderWouldAskForABlank) {
  const struct {
    std::string text, where, says;
  } cases[] = {
      {kFuzzerFind, "f.toml:1:71: ", kOutside},
      {"x = 4" + kO, "f.toml:1:6: ", kOutside},
      {"x = 4\nfla" + kU + " = 3", "f.toml:2:4: ", kOutside},
      {"x = \"a\" " + kO, "f.toml:1:9: ", kOutside},
      // A quote inside a bare value starts no string: the reader reads on through it.
      {"x = 4'" + kO + "'", "f.toml:1:7: ", kOutside},
      {"x = [4.\"" + kO + "\"]", "f.toml:1:9: ", kOutside},
      {"x = 4=\"" + kO + "\"", "f.toml:1:8: ", kOutside},
      {"x = ='" + kO + "'", "f.toml:1:7: ", kOutside},
      {"a = { b = 1, c = 4'" + kO + "' }", "f.toml:1:20: ", kOutside},
      {"a = [\n  1,\n  4'" + kO + "']", "f.toml:3:5: ", kOutside},
      {"t = 1979-05-27 07'" + kO + "'", "f.toml:1:19: ", kOutside},
      // Comments and strings end where TOML ends them.
      {"# \"\nx = 1 " + kO, "f.toml:2:7: ", kOutside},
      {"# '''\nx = 1" + kO, "f.toml:2:6: ", kOutside},
      {"s = \"#\"" + kO, "f.toml:1:8: ", kOutside},
      {"s = \"\\\"\"" + kO, "f.toml:1:9: ", kOutside},
      {"s = \"a\\\\\"" + kO, "f.toml:1:10: ", kOutside},
      {"s = 'a\n" + kO + "'", "f.toml:2:1: ", kOutside},
      {"s = \"\"" + kO, "f.toml:1:7: ", kOutside},
      {"s = \"\"\"a\"\"\"\" " + kO, "f.toml:1:14: ", kOutside},
      {"s = '''a''''' " + kO, "f.toml:1:15: ", kOutside},
      {"s = \"\"\"a\n\"\"\"\"\"" + kO, "f.toml:2:6: ", kOutside},
      // Right after a backslash: no escape begins so.
      {"s = \"a\\" + kO + "\"", "f.toml:1:8: ", kEscape},
      {"s = \"\"\"\\" + kO + "\"\"\"", "f.toml:1:9: ", kEscape},
      // Valid TOML, but the reader cannot take it.
      {"s = \"\"\"\\\n" + kS + "\"\"\"", "f.toml:2:1: ", kLineEnd},
      {"s = \"\"\"\\\r\n" + kS + "\"\"\"", "f.toml:2:1: ", kLineEnd},
      {"s = \"\"\"a \\  \n\n \t" + kS + "\"\"\"", "f.toml:3:3: ", kLineEnd},
      {"s = \"\"\"a\\ " + kS + "\"\"\"", "f.toml:1:11: ", kLineEnd},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const auto guarded = GuardTomlReader(c.text, "f.toml");
    ASSERT_FALSE(guarded.HasValue());
    EXPECT_EQ(guarded.Reason().rfind(c.where, 0), 0u) << guarded.Reason();
    EXPECT_NE(guarded.Reason().find(c.says), std::string::npos) << guarded.Reason();
  }
}

// Each is valid TOML with characters beyond ASCII where TOML allows them; the reader behind the
// guard takes it too (the study may still lack its keys, but it is TOML).
TEST(TomlGuard, PassesEveryStringAndCommentForm) {
  const std::string cases[] = {
      "# " + kU + "berlast " + kDash + " 60 " + kDeg + "C\n",
      "title = \"Pump 2 " + kDash + " 60 " + kDeg + "C\" # " + kU + "\n",
      "t = '" + kU + "berlast'",
      "t = \"\"\"\n" + kU + "ber\nlast\"\"\"",
      "t = '''" + kU + "ber\n" + kS + "'''",
      "\"" + kU + "\" = 1",
      "a.\"" + kO + "\".'" + kS + "' = 1",
      "1.\"" + kO + "\" = 1",
      "[ \"t" + kU + "\" . 'b" + kO + "' ]\nx = 1",
      "[[ \"" + kU + "\" ]]",
      "a = [\"" + kU + "\", '" + kO + "', \"\"\"" + kS + "\"\"\", '''" + kDeg + "''']",
      "a = { \"k\" = \"" + kU + "\", 'l' = '" + kO + "' }",
      "a = [ # " + kU + "\n  \"" + kO + "\",\n]",
      "s = \"#" + kU + "\"",
      "s = 'a\"" + kU + "'",
      "s = \"it's " + kU + "\"",
      "s = \"\\\"" + kU + "\\\"\"",
      "s = \"\\\\" + kU + "\"",
      "s = \"\\u00e9 " + kU + "\"",
      "s = \"\"\"a\"\"" + kU + "\"\"\"",
      "s = \"\"\"" + kU + "\"\"\"\"\" # " + kO,
      "s = '''a'''' # " + kO,
      "s = '''" + kU + "''''' # " + kO,
      "s = \"\"\"\\\n  a" + kS + "\"\"\"",
      "s = \"\"\"a\\\\\n" + kS + "\"\"\"",
      "s = \"\"\"a\\\"\"\"" + kS + "\"\"\"",
      "d = 1979-05-27 07:32:00 # " + kU,
      "x = 4 # " + kU + "\ny = 'b" + kO + "'",
  };
  for (const std::string& text : cases) {
    SCOPED_TRACE(text);
    const auto guarded = GuardTomlReader(text, "f.toml");
    EXPECT_TRUE(guarded.HasValue()) << guarded.Reason();
    const auto study = ParseStudy(text, "f.toml");
    ASSERT_FALSE(study.HasValue());  // none is a whole study
    EXPECT_EQ(study.Reason().find("not TOML"), std::string::npos) << study.Reason();
  }
}

TEST(TomlGuard, TheStudyReaderRefusesFirstAndReadsTitlesAsBefore) {
  const auto found = ParseStudy(kFuzzerFind, "s.toml");
  ASSERT_FALSE(found.HasValue());
  EXPECT_EQ(found.Reason(), std::string("s.toml:1:71: ") + kOutside);
  const std::string title = "Pump 2 " + kDash + " 60 " + kDeg + "C, " + kU + "berlast";
  const auto study = ParseStudy("title = \"" + title + "\" # " + kO +
                                    "\nsettings = 'M.OV1'\n[motor]\nfla = 25\n"
                                    "locked_rotor = 6\nacceleration_time = 5.5\n",
                                "s.toml");
  ASSERT_TRUE(study.HasValue()) << study.Reason();
  EXPECT_EQ(study->title, title);
}

}  // namespace
}  // namespace ovcurve
