/*
 * Checks which command a key press gives through two chained calls, UpperCaseKey first and
 * CommandForKey on its result. Keys without a command of their own are expected to give Help.
 */
#include "shell/command_loop.h"

#include <gtest/gtest.h>

#include "dialog/dialogs.h"

namespace ovcurve {
namespace {

TEST(CommandLoop, KeysDispatchAfterUpperCasing) {
  const struct {
    const char* key;
    Command command;
  } cases[] = {
      {"1", Command::EditSetting}, {"3", Command::EditSetting}, {"7", Command::EditSetting},
      {"4", Command::EditSetting}, {"a", Command::EditSetting}, {"2", Command::EditSetting},
      {"5", Command::EditSetting}, {"8", Command::EditSetting}, {"c", Command::EditSetting},
      {"9", Command::EditSetting}, {"b", Command::EditSetting}, {"6", Command::ToggleFrequency},
      {"l", Command::Load},        {"S", Command::Save},        {"p", Command::Print},
      {"x", Command::Exit},        {"\x1b", Command::Exit},     {"H", Command::Help},
      {"Z", Command::Help},        {" ", Command::Help},        {"\r", Command::Help},
      {"0", Command::Help},        {"D", Command::Help},
  };
  // With the upper-casing in between, "x" reaches CommandForKey as "X", while "S" passes through
  // unchanged. On a mismatch the raw key is printed to tell the cases apart.
  for (const auto& c : cases) EXPECT_EQ(CommandForKey(UpperCaseKey(c.key)), c.command) << c.key;
  // Function and cursor keys, and an extended key whose scan code is a letter's code.
  for (int scan : {59, 68, 72, 80, 133, int{'X'}, int{'1'}})
    EXPECT_EQ(CommandForKey(UpperCaseKey(std::string(1, '\0') + static_cast<char>(scan))),
              Command::Help)
        << scan;
}

}  // namespace
}  // namespace ovcurve
