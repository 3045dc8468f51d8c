#include "shell/help_screen.h"

#include <gtest/gtest.h>

#include "platform/program_end.h"
#include "tests/support/rig.h"

namespace ovcurve {
namespace {

using testing::Rig;

TEST(ShowHelp, DrawsThePageInItsBoxAndColors) {
  Rig h;
  h.machine.Type("x");
  ShowHelp(h.p);
  EXPECT_EQ(h.Row(1, 41, 41), "\xC9");
  EXPECT_EQ(h.Row(24, 78, 78), "\xBC");
  EXPECT_EQ(h.CellColor(1, 41), 9);
  const char* expected[] = {
      "ORVELAN-3X Custom Protection Curve", "           Help Screen            ",
      "                                  ", "  The ORVELAN-3X Custom Protection",
      "Curve utility draws the protection", "curve the OV uses based on several",
      "user-set parameters.  To change a ", "parameter, type the number/letter ",
      "of the parameter you wish to edit.", "Then enter the new value.  Other  ",
      "options (Save/Load/etc.) are sel- ", "ected by choosing the appropriate ",
      "letter of that option.  This pro- ", "gram is intended as a supplement  ",
      "to the technical manual, RK55031Z.", "If you have any further questions ",
      "regarding this program or its use,"};
  int row = 2;
  for (const char* line : expected) EXPECT_EQ(h.Row(row++, 43, 76), line) << "row " << row - 1;
  // Rows 19 to 21 name the product support department and its telephone number.
  const std::string support = h.Row(19, 43, 76) + h.Row(20, 43, 76) + h.Row(21, 43, 76);
  EXPECT_NE(support.find("KALDERMONTEX"), std::string::npos);
  EXPECT_NE(support.find("Product Support"), std::string::npos);
  EXPECT_NE(support.find("(555) 010-"), std::string::npos);
  EXPECT_EQ(h.Row(22, 43, 76), std::string(34, ' '));
  EXPECT_EQ(h.Row(23, 43, 76), "   <Press any key to continue>    ");
  EXPECT_EQ(h.CellColor(2, 43), 14);
  EXPECT_EQ(h.CellColor(5, 45), 11);
  EXPECT_EQ(h.CellColor(20, 43), 11);
  EXPECT_EQ(h.CellColor(23, 46), 14);
}

TEST(ShowHelp, LeavesTheRowsBelowTheBoxAloneInVga) {
  Rig h(ScreenMode::Vga);
  PrintAt(h.p, 30, 41, ".1          1          10         100");
  PrintAt(h.p, 25, 41, std::string(40, '#'));
  PrintAt(h.p, 10, 1, std::string(40, '#'));
  h.machine.Type("x");
  ShowHelp(h.p);
  EXPECT_EQ(h.Row(30, 41, 77), ".1          1          10         100");
  EXPECT_EQ(h.Row(25, 41, 80), std::string(40, '#'));
  EXPECT_EQ(h.Row(10, 1, 40), std::string(40, '#'));  // the left half stays
}

TEST(ShowHelp, AKeyTypedAheadIsDiscardedAndThePageWaitsForAnother) {
  {
    Rig h;
    h.machine.Type("{ahead}q");
    EXPECT_THROW(ShowHelp(h.p), ProgramEnd);  // still waiting once the early key is gone
  }
  Rig h;
  h.machine.Type("{ahead}q{F1}");
  ShowHelp(h.p);
  EXPECT_TRUE(h.machine.ScriptDone());
}

TEST(ShowHelp, EveryKindOfKeyEndsThePage) {
  for (const char* k : {"a", "{Enter}", "{Esc}", "{F10}", "{Up}", " "}) {
    Rig h;
    h.machine.Type(k);
    ShowHelp(h.p);
    EXPECT_TRUE(h.machine.ScriptDone()) << k;
  }
}

TEST(ShowHelp, TwoColorModeMakesNoColorChange) {
  Rig h(ScreenMode::Cga);
  h.machine.Type("x");
  ShowHelp(h.p);
  EXPECT_EQ(h.CellColor(2, 43), kCgaForeground);
  EXPECT_EQ(h.Row(23, 43, 76), "   <Press any key to continue>    ");
}

}  // namespace
}  // namespace ovcurve
