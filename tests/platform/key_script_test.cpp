#include "platform/headless/key_script.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/headless/headless_machine.h"
#include "platform/host/disk_file_store.h"
#include "platform/memory_printer.h"
#include "platform/program_end.h"

namespace ovcurve {
namespace {

TEST(KeyScript, TokensBecomePcKeyCodes) {
  auto script = ParseKeyScript(
      "aB{Enter}{Esc}{Backspace}{Tab}{F1}{F10}{F11}{F12}{Up}{Down}"
      "{Left}{Right}{Home}{End}{PgUp}{PgDn}{Ins}{Del}{{}");
  ASSERT_TRUE(script) << script.Reason();
  const std::string expected[] = {"a",
                                  "B",
                                  "\r",
                                  "\x1b",
                                  "\b",
                                  "\t",
                                  key::Extended(59),
                                  key::Extended(68),
                                  key::Extended(133),
                                  key::Extended(134),
                                  key::Extended(72),
                                  key::Extended(80),
                                  key::Extended(75),
                                  key::Extended(77),
                                  key::Extended(71),
                                  key::Extended(79),
                                  key::Extended(73),
                                  key::Extended(81),
                                  key::Extended(82),
                                  key::Extended(83),
                                  "{",
                                  "}"};
  const auto items = script->Items();
  ASSERT_EQ(items.size(), std::size(expected));
  for (std::size_t i = 0; i < items.size(); ++i) EXPECT_EQ(items[i].key, expected[i]) << i;
}

TEST(KeyScript, EveryByteIsAKeyOfItsOwn) {
  // A script file may hold any byte, NUL and those above 127 among them; none may be taken
  // for an extended key or lost.
  std::string all;
  for (int b = 0; b < 256; ++b)
    if (b != '{') all += static_cast<char>(b);
  auto script = ParseKeyScript(all);
  ASSERT_TRUE(script) << script.Reason();
  const auto items = script->Items();
  ASSERT_EQ(items.size(), all.size());
  for (std::size_t i = 0; i < all.size(); ++i) EXPECT_EQ(items[i].key, all.substr(i, 1)) << i;
}

TEST(KeyScript, CapturesAheadAndErrors) {
  auto script = ParseKeyScript("{shot a b.png}{ahead}1{text t.txt}{Up}{shot c.png}");
  ASSERT_TRUE(script) << script.Reason();
  const auto items = script->Items();
  ASSERT_EQ(items.size(), 5u);
  EXPECT_EQ(items[0].kind, ScriptItem::Kind::Shot);
  EXPECT_EQ(items[0].file, "a b.png");
  EXPECT_TRUE(items[1].ahead);
  EXPECT_EQ(items[1].key, "1");
  EXPECT_EQ(items[2].kind, ScriptItem::Kind::Text);
  EXPECT_EQ(items[2].file, "t.txt");
  EXPECT_FALSE(items[3].ahead);
  EXPECT_EQ(items[3].key, key::Extended(72));
  EXPECT_EQ(items[4].file, "c.png");

  const struct {
    const char* script;
    std::string reason;
  } kBad[] = {
      {"{Enter", "--keys: '{' at position 1 is never closed"},
      {"{F13}", "--keys: unknown key {F13}"},
      {"{shot}", "--keys: {shot FILE} needs a file name"},
      {"{ahead}", "--keys: {ahead} must stand before a key"},
      {"{nope}", "--keys: unknown key {nope}"},
      // A token quoted back must not command the terminal it is shown on.
      {"{\x1b]0;title\x07}", "--keys: unknown key {?]0;title?}"},
      {"{\xc2\x9b[31m}", "--keys: unknown key {?[31m}"},
  };
  for (const auto& bad : kBad) {
    const auto parsed = ParseKeyScript(bad.script);
    ASSERT_FALSE(parsed) << bad.script;
    EXPECT_EQ(parsed.Reason(), bad.reason);
  }
}

TEST(KeyScript, StepsAreTakenFromTheFrontAndAppendedAfterThoseLeft) {
  auto first = ParseKeyScript("a{shot one.png}b{text two.txt}");
  ASSERT_TRUE(first);
  KeyScript script = std::move(*first);
  script.PopFront();
  script.PopFront();
  ASSERT_EQ(script.Size(), 2u);
  auto more = ParseKeyScript("{shot three.png}c");
  ASSERT_TRUE(more);
  more->PopFront();  // the captures of a script appended part-played are its own still to come
  script.Append(*more);
  auto after = ParseKeyScript("{text four.txt}");
  ASSERT_TRUE(after);
  script.Append(*after);
  const auto items = script.Items();
  ASSERT_EQ(items.size(), 4u);
  EXPECT_EQ(items[0].key, "b");
  EXPECT_EQ(items[1].file, "two.txt");
  EXPECT_EQ(items[2].key, "c");
  EXPECT_EQ(items[3].file, "four.txt");
  // Played to its end, it starts afresh with what comes next.
  while (!script.Empty()) script.PopFront();
  script.Append(*after);
  ASSERT_EQ(script.Size(), 1u);
  EXPECT_EQ(script.Front().file, "four.txt");
}

TEST(HeadlessMachine, KeysArriveOnlyOnceTheProgramWaits) {
  HeadlessMachine m(*ParseKeyScript("a{ahead}b"), 0, MakeDiskFileStore(),
                    std::make_unique<MemoryPrinter>());
  EXPECT_EQ(m.ReadKey(), "") << "a is typed only after the program showed it waits";
  EXPECT_EQ(m.ReadKey(), "a");
  EXPECT_EQ(m.ReadKey(), "b") << "typed ahead: available at once";
  try {
    m.ReadKey();
    FAIL() << "the keys ran out";
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.status, 3);
    EXPECT_EQ(end.reason, "keys-exhausted");
  }
}

TEST(HeadlessMachine, VirtualClockTicksAndWrapsAtMidnight) {
  HeadlessMachine m({}, 86399.9, MakeDiskFileStore(), nullptr);
  const float first = m.ReadTimer();
  EXPECT_GT(first, 86399.0f);
  float later = first;
  for (int i = 0; i < 10; ++i) later = m.ReadTimer();
  EXPECT_LT(later, 1.0f) << "seconds since midnight start again from 0";
  // Readings are whole clock ticks.
  const double ticks = later * 18.2;
  EXPECT_NEAR(ticks, std::round(ticks), 1e-3);
}

}  // namespace
}  // namespace ovcurve
