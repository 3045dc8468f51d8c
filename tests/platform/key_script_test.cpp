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
  std::string problem;
  auto items = ParseKeyScript(
      "aB{Enter}{Esc}{Backspace}{Tab}{F1}{F10}{F11}{F12}{Up}{Down}"
      "{Left}{Right}{Home}{End}{PgUp}{PgDn}{Ins}{Del}{{}",
      problem);
  ASSERT_TRUE(items) << problem;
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
  ASSERT_EQ(items->size(), std::size(expected));
  for (std::size_t i = 0; i < items->size(); ++i) EXPECT_EQ((*items)[i].key, expected[i]) << i;
}

TEST(KeyScript, CapturesAheadAndErrors) {
  std::string problem;
  auto items = ParseKeyScript("{shot a b.png}{ahead}1{text t.txt}", problem);
  ASSERT_TRUE(items);
  ASSERT_EQ(items->size(), 3u);
  EXPECT_EQ((*items)[0].kind, ScriptItem::Kind::Shot);
  EXPECT_EQ((*items)[0].file, "a b.png");
  EXPECT_TRUE((*items)[1].ahead);
  EXPECT_EQ((*items)[2].kind, ScriptItem::Kind::Text);
  for (const char* bad : {"{Enter", "{F13}", "{shot}", "{ahead}", "{nope}"})
    EXPECT_FALSE(ParseKeyScript(bad, problem)) << bad;
}

TEST(HeadlessMachine, KeysArriveOnlyOnceTheProgramWaits) {
  std::string problem;
  HeadlessMachine m(*ParseKeyScript("a{ahead}b", problem), 0, MakeDiskFileStore(),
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
