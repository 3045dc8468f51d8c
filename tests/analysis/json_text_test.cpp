// Any bytes as a JSON string that a strict reader takes: UTF-8 kept, the rest escaped.
#include "analysis/json_text.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/analysis/json_reader.h"

namespace ovcurve {
namespace {

TEST(JsonText, EveryByteGivesAStringAReaderTakes) {
  const struct {
    std::string text, json;
  } cases[] = {
      {"60", "\"60\""},
      {"a\"b\\c", "\"a\\\"b\\\\c\""},
      {"\n\x01\x7f", "\"\\u000a\\u0001\\u007f\""},
      {"Pompe \xc3\xa9t\xc3\xa9 \xe2\x80\x94 \xf0\x9f\x94\x8c",
       "\"Pompe \xc3\xa9t\xc3\xa9 \xe2\x80\x94 \xf0\x9f\x94\x8c\""},
      {"\xff\xc3", "\"\\u00ff\\u00c3\""},             // not UTF-8; a sequence cut short
      {"\xc0\xaf", "\"\\u00c0\\u00af\""},             // an overlong form
      {"\xed\xa0\x80", "\"\\u00ed\\u00a0\\u0080\""},  // a surrogate
      {std::string("\0", 1), "\"\\u0000\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    const std::string json = JsonText(c.text);
    EXPECT_EQ(json, c.json);
    EXPECT_TRUE(testing::JsonReader(json).Read().has_value());
  }
}

}  // namespace
}  // namespace ovcurve
