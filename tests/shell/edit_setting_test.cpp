/*
 * Types scripted keys into EditSetting on a fresh Rig, then checks the stored settings, the texts
 * and colours on the screen, and in the range test the beeps. DialogOf and kWarnings hold the
 * expected texts, which the tests look up by key. The script must be queued before the dialog is
 * called, because the dialog reads it while it runs; keys left over afterwards mean that it ended
 * sooner than expected. The frequency toggle has no dialog and is called directly.
 */
#include "shell/edit_setting.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <ostream>
#include <string>

#include "tests/support/rig.h"

namespace ovcurve {
namespace {

using testing::Rig;
using S = ProtectionSettings;

// --- What each key's dialog shows ------------------------------------------------------

struct Dialog {
  std::array<std::string, 3> prompt;
  int promptColumn;
  // The field ends in column 34, so its first column follows from its width: four digits start at
  // 31, three at 32, two at 33.
  int valueRow, valueColumn;  // of the entry field, in the settings panel
};

const Dialog& DialogOf(char key) {
  static const std::map<char, Dialog> kDialogs = {
      {'1',
       {{" Enter New Value for Inst.  ", "  Overcurrent as % of FLA   ",
         "   (Range: 300 to 1600%)    "},
        5,
        7,
        31}},
      {'2',
       {{"  Enter New Value for IOC   ", " Start Delay Time in cycles ", "     (Range: 1 - 20)"},
        5,
        8,
        33}},
      {'3',
       {{"  Enter New Value for   ", "    LRC in % of FLA     ", " (Range: 300 to 1200%)  "},
        6,
        9,
        31}},
      {'4',
       {{"Enter New Value for Ultimate", "  Trip Current as % of FLA  ",
         "    (Range: 85 to 125%)     "},
        5,
        10,
        32}},
      {'5',
       {{" Enter New Value for Cold   ", "Start Stall Time in seconds ", "     (Range: 1 - 60)"},
        5,
        11,
        33}},
      {'7',
       {{"  Enter New Value for Jam  ", "  Trip Current as % of FLA ",
         "   (Range: 100 to 1200%)    "},
        5,
        13,
        31}},
      {'8',
       {{"  Enter New Value for Jam   ", "Start Delay Time in seconds ", "     (Range: 0 - 60)"},
        5,
        14,
        33}},
      {'9',
       {{"  Enter New Value for Jam   ", " Run Delay Time in seconds  ", "     (Range: 0 - 240)"},
        5,
        15,
        32}},
      {'A',
       {{" Enter New Value for Under- ", "  load current as % of FLA  ",
         "     (Range: 0 to 90%)      "},
        5,
        16,
        32}},
      {'B',
       {{"Enter New Value for UnderLd ", "Start Delay Time in seconds ", "     (Range: 0 - 100)"},
        5,
        17,
        32}},
      {'C',
       {{"Enter New Value for UnderLd ", " Run Delay Time in seconds  ", "     (Range: 0 - 10)"},
        5,
        18,
        33}},
  };
  // at() throws for a key without a dialog, such as '6'. The returned reference stays valid
  // because the map is static.
  return kDialogs.at(key);
}

// The warning of each key that is checked against another current, over the prompt lines.
const std::map<char, std::array<std::string, 3>> kWarnings = {
    {'1',
     {" WARNING - IOC is normally  ", " greater than Locked Rotor  ",
      " Current -  Confirm (Y/N)?  "}},
    {'3',
     {"   WARNING - Locked Rotor   ", "  Current is normally less  ",
      " than IOC -  Confirm (Y/N)? "}},
    {'4',
     {"WARNING - Ult. Trip Current ", " is normally  greater than  ",
      "Underload -  Confirm (Y/N)? "}},
    {'A',
     {"WARNING - Underload Current ", " is normally less than the  ",
      " Ultimate -  Confirm (Y/N)? "}},
};

// The column of a text's first letter, where its colour shows.
int FirstLetter(int column, const std::string& text) {
  // Blanks would not show the text colour, so the check looks at the first visible letter: "
  // Enter" starting in column 5 gives 7. The text must hold at least one non-blank character.
  return column + static_cast<int>(text.find_first_not_of(' '));
}

// --- Every setting through its dialog ------------------------------------------------------

struct SettingCase {
  char key;
  std::string keys;   // typed into the field
  std::string shown;  // the field afterwards
  // The expected settings, from the start-up ones.
  void (*expect)(S&);
};

void PrintTo(const SettingCase& c, std::ostream* os) {
  *os << "key " << c.key << " typing \"" << c.keys << "\"";
}

class EditSettingTest : public ::testing::TestWithParam<SettingCase> {};

TEST_P(EditSettingTest, PromptsTakesTheEntryAndChangesOnlyItsSetting) {
  const SettingCase c = GetParam();
  const Dialog& d = DialogOf(c.key);
  Rig h;
  h.machine.Type(c.keys);
  EditSetting(h.p, c.key);
  // The dialog must use up the whole script and return. A warning would ask for one more key,
  // which none of these scripts has.
  EXPECT_TRUE(h.machine.ScriptDone());
  // The expected settings start from the defaults, change by at most one assignment and are
  // compared as a whole, so a dialog that also altered a different setting fails.
  S expected;
  SetDefaultSettings(expected);
  c.expect(expected);
  EXPECT_EQ(h.p.settings, expected);
  for (int i = 0; i < 3; ++i) {
    const auto& text = d.prompt[static_cast<std::size_t>(i)];
    EXPECT_EQ(h.Row(3 + i, d.promptColumn, d.promptColumn + static_cast<int>(text.size()) - 1),
              text)
        << "row " << 3 + i;
    EXPECT_EQ(h.CellColor(3 + i, FirstLetter(d.promptColumn, text)), 11);
  }
  // The box, drawn in light blue over the title block.
  EXPECT_EQ(h.Row(2, 3, 3), "\xC9");
  EXPECT_EQ(h.Row(6, 34, 34), "\xBC");
  EXPECT_EQ(h.CellColor(2, 3), 9);
  EXPECT_EQ(h.Row(d.valueRow, d.valueColumn, 34), c.shown);
  EXPECT_EQ(h.CellColor(d.valueRow, 34), 15);
  EXPECT_EQ(h.p.io.CurrentColor(), 15);
}

// The entries stay clear of the cross-checks: with the defaults of 800 % overcurrent, 600 % locked
// rotor and 100 % ultimate trip current, 850, 500, 125 and 45 keep the expected order. Key B is
// cancelled after a digit, so its delay of 100 must come back on the screen and stay in the
// settings.
INSTANTIATE_TEST_SUITE_P(
    AllKeys, EditSettingTest,
    ::testing::Values(
        SettingCase{'1', "0850{Enter}", " 850", [](S& s) { s.instOvercurrent = 8.5f; }},
        SettingCase{'2', "12{Enter}", "12", [](S& s) { s.iocStartDelay = 12; }},
        SettingCase{'3', "0500{Enter}", " 500", [](S& s) { s.lockedRotorCurrent = 5.0f; }},
        SettingCase{'4', "125{Enter}", "125", [](S& s) { s.ultimateTripCurrent = 1.25f; }},
        SettingCase{'5', "30{Enter}", "30", [](S& s) { s.coldStallTime = 30; }},
        // 1250 is refused with a beep.
        SettingCase{'7', "1250{Enter}0950{Enter}", " 950", [](S& s) { s.jamTripCurrent = 9.5f; }},
        SettingCase{'8', "05{Enter}", " 5", [](S& s) { s.jamStartDelay = 5; }},
        SettingCase{'9', "000{Enter}", "  0", [](S& s) { s.jamRunDelay = 0; }},
        SettingCase{'A', "45{Enter}", " 45", [](S& s) { s.underloadTripCurrent = 0.45f; }},
        SettingCase{'B', "7{Esc}", "100", [](S&) {}},
        SettingCase{'C', "3{Enter}", " 3", [](S& s) { s.underloadRunDelay = 3; }}),
    [](const auto& info) { return std::string("Key") + info.param.key; });

// --- The range of every key ---------------------------------------------------------

// The number typed as all the field's digits, so that it replaces what the field held.
std::string Typed(int value, int width) {
  // For example, 299 in a field of 4 becomes "0299". The value must have no sign and no more
  // digits than the field; with more, the unsigned subtraction would wrap round to a huge length.
  std::string digits = std::to_string(value);
  return std::string(static_cast<std::size_t>(width) - digits.size(), '0') + digits;
}

TEST(EditSetting, EachKeyTakesBothEndsOfItsRangeAndRefusesBeyondThem) {
  const struct {
    char key;
    int lowest, highest, width;
  } cases[] = {{'1', 300, 1600, 4}, {'2', 1, 20, 2},     {'3', 300, 1200, 4}, {'4', 85, 125, 3},
               {'5', 1, 60, 2},     {'7', 100, 1200, 4}, {'8', 0, 60, 2},     {'9', 0, 240, 3},
               {'A', 0, 90, 3},     {'B', 0, 100, 3},    {'C', 0, 10, 2}};
  for (const auto& c : cases) {
    const Dialog& d = DialogOf(c.key);
    for (const bool top : {true, false}) {
      const int end = top ? c.highest : c.lowest;
      SCOPED_TRACE(std::string("key ") + c.key + (top ? " highest" : " lowest"));
      Rig h;
      // Overcurrent and locked rotor current far apart, so that no end of a range warns.
      h.p.settings.instOvercurrent = 20.0f;
      // At 2000 % and 100 %, key 1's lowest entry of 300 stays above the locked rotor current and
      // key 3's highest of 1200 stays below the overcurrent. Keys 4 and A need no such help: the
      // defaults of 100 % ultimate trip and 0 % underload leave 85 above 0 and 90 below 100.
      h.p.settings.lockedRotorCurrent = 1.0f;
      std::string keys;
      const bool beyond = top || end > 0;  // a field takes no minus sign
      // The refused entry comes first and leaves the field open, so the end can be typed over it:
      // key 1 at its lowest gets "0299{Enter}0300{Enter}" and one beep. Key 8 at its lowest gets
      // just "00{Enter}" and no beep.
      if (beyond) keys += Typed(top ? end + 1 : end - 1, c.width) + "{Enter}";
      keys += Typed(end, c.width) + "{Enter}";
      h.machine.Type(keys);
      EditSetting(h.p, c.key);
      EXPECT_TRUE(h.machine.ScriptDone());
      EXPECT_EQ(h.machine.BeepCount(), beyond ? 1 : 0);
      std::string shown = std::to_string(end);
      shown.insert(0, static_cast<std::size_t>(c.width) - shown.size(), ' ');
      EXPECT_EQ(h.Row(d.valueRow, d.valueColumn, 34), shown);
    }
  }
}

// --- The cross-checks -------------------------------------------------------------------

struct CheckCase {
  const char* name;
  char key;
  void (*setUp)(S&);
  std::string keys;
  // When true, the script must end with the key that answers Y/N; when false, with the one that
  // ends the entry.
  bool warns;
  float S::*field;
  float stored;
  std::string shown;  // at the field afterwards
};

void PrintTo(const CheckCase& c, std::ostream* os) {
  *os << c.name << ": key " << c.key << " typing \"" << c.keys << "\"";
}

class CrossCheckTest : public ::testing::TestWithParam<CheckCase> {};

TEST_P(CrossCheckTest, WarnsWhenTheOrderBreaksAndOnlyYStores) {
  const CheckCase c = GetParam();
  const Dialog& d = DialogOf(c.key);
  Rig h;
  c.setUp(h.p.settings);
  h.machine.Type(c.keys);
  EditSetting(h.p, c.key);
  // An unasked question would leave its answer in the script, while an unexpected one would find
  // no key to read, so the cases without a warning are guarded as well.
  EXPECT_TRUE(h.machine.ScriptDone()) << "Y/N is asked exactly when it warns";
  // The exact float comparison holds because an entry is stored as the single nearest to its
  // decimal value, the same as the literal.
  EXPECT_EQ(h.p.settings.*c.field, c.stored);
  if (c.warns) {
    // The whole warning, in white, over the prompt lines.
    const std::array<std::string, 3>& warning = kWarnings.at(c.key);
    // Warnings start in column 5 for all four keys, even key 3, whose prompt starts in column 6;
    // at 28 characters, each line covers the whole prompt line.
    for (int i = 0; i < 3; ++i) {
      const std::string& line = warning[static_cast<std::size_t>(i)];
      EXPECT_EQ(h.Row(3 + i, 5, 32), line) << "row " << 3 + i;
      EXPECT_EQ(h.CellColor(3 + i, FirstLetter(5, line)), 15) << "row " << 3 + i;
    }
  } else {
    const int last = d.promptColumn + static_cast<int>(d.prompt[0].size()) - 1;
    EXPECT_EQ(h.Row(3, d.promptColumn, last), d.prompt[0]) << "the prompt stays";
  }
  // The field ends on the setting kept, not on the entry typed: 600 answered with n goes back to "
  // 800".
  EXPECT_EQ(h.Row(d.valueRow, d.valueColumn, 34), c.shown);
  EXPECT_EQ(h.CellColor(d.valueRow, 34), 15);
}

void Defaults(S&) {}
// Lowered so that key A, which accepts up to 90, can reach it; the default of 100 % is out of its
// reach.
void Ultimate85(S& s) { s.ultimateTripCurrent = 0.85f; }
// Equal to the default locked rotor current of 600 %; equality already counts as a broken order.
void OvercurrentAtLockedRotor(S& s) { s.instOvercurrent = 6.0f; }
void UnderloadAtUltimate(S& s) { s.underloadTripCurrent = 1.0f; }
void Underload90(S& s) { s.underloadTripCurrent = 0.9f; }

// The order must be strict: 600 against a locked rotor current of 600 warns and 601 does not, and
// 85 against an ultimate trip current of 85 warns while 80 does not. At the question, y or Y keeps
// the new value, while n, N and Esc keep the old one. A cancel in the field itself drops the entry
// but not the check, which then runs on the stored value.
INSTANTIATE_TEST_SUITE_P(
    Cases, CrossCheckTest,
    ::testing::Values(
        CheckCase{"Ioc600No", '1', Defaults, "0600{Enter}n", true, &S::instOvercurrent, 8.0f,
                  " 800"},
        CheckCase{"Ioc600Yes", '1', Defaults, "0600{Enter}Y", true, &S::instOvercurrent, 6.0f,
                  " 600"},
        CheckCase{"Ioc601", '1', Defaults, "0601{Enter}", false, &S::instOvercurrent, 6.01f,
                  " 601"},
        CheckCase{"Lrc900No", '3', Defaults, "0900{Enter}{Esc}", true, &S::lockedRotorCurrent, 6.0f,
                  " 600"},
        CheckCase{"Lrc900Yes", '3', Defaults, "0900{Enter}y", true, &S::lockedRotorCurrent, 9.0f,
                  " 900"},
        CheckCase{"Lrc799", '3', Defaults, "0799{Enter}", false, &S::lockedRotorCurrent, 7.99f,
                  " 799"},
        CheckCase{"Ult90Yes", '4', Underload90, "090{Enter}Y", true, &S::ultimateTripCurrent, 0.9f,
                  " 90"},
        CheckCase{"Ult90No", '4', Underload90, "090{Enter}N", true, &S::ultimateTripCurrent, 1.0f,
                  "100"},
        CheckCase{"Ult95", '4', Underload90, "095{Enter}", false, &S::ultimateTripCurrent, 0.95f,
                  " 95"},
        // With no underload, no ultimate trip current in range can warn.
        CheckCase{"Ult85", '4', Defaults, "085{Enter}", false, &S::ultimateTripCurrent, 0.85f,
                  " 85"},
        CheckCase{"Ult100", '4', Defaults, "100{Enter}", false, &S::ultimateTripCurrent, 1.0f,
                  "100"},
        CheckCase{"Ult125", '4', Defaults, "125{Enter}", false, &S::ultimateTripCurrent, 1.25f,
                  "125"},
        CheckCase{"Under80", 'A', Ultimate85, "080{Enter}", false, &S::underloadTripCurrent, 0.8f,
                  " 80"},
        CheckCase{"Under85No", 'A', Ultimate85, "085{Enter}N", true, &S::underloadTripCurrent, 0.0f,
                  "  0"},
        CheckCase{"Under90Yes", 'A', Ultimate85, "090{Enter}Y", true, &S::underloadTripCurrent,
                  0.9f, " 90"},
        // The jam trip current is checked against nothing, not even the overcurrent.
        CheckCase{"Jam900", '7', Defaults, "0900{Enter}", false, &S::jamTripCurrent, 9.0f, " 900"},
        // Cancelled entries over settings that already break the order: warned, unchanged.
        CheckCase{"IocEscYes", '1', OvercurrentAtLockedRotor, "9{Esc}Y", true, &S::instOvercurrent,
                  6.0f, " 600"},
        CheckCase{"IocEscNo", '1', OvercurrentAtLockedRotor, "{Esc}N", true, &S::instOvercurrent,
                  6.0f, " 600"},
        CheckCase{"LrcEscYes", '3', OvercurrentAtLockedRotor, "{Esc}y", true,
                  &S::lockedRotorCurrent, 6.0f, " 600"},
        CheckCase{"LrcEscNo", '3', OvercurrentAtLockedRotor, "12{Esc}n", true,
                  &S::lockedRotorCurrent, 6.0f, " 600"},
        CheckCase{"UltF10No", '4', UnderloadAtUltimate, "{F10}n", true, &S::ultimateTripCurrent,
                  1.0f, "100"},
        CheckCase{"UnderEscYes", 'A', UnderloadAtUltimate, "{Esc}y", true, &S::underloadTripCurrent,
                  1.0f, "100"}),
    [](const auto& info) { return std::string(info.param.name); });

// --- The frequency toggle ---------------------------------------------------------------

TEST(ToggleFrequency, SwitchesBetween60And50AndMarksTheScreenRedrawn) {
  Rig h;
  // Puts a mark in the graph area; the blank expected there afterwards shows that the toggle
  // cleared it.
  PrintAt(h.p, 22, 22, "6");
  ToggleFrequency(h.p);
  EXPECT_EQ(h.p.settings.lineFrequency, "50");
  EXPECT_TRUE(h.p.screenRedrawn);
  EXPECT_EQ(h.Row(12, 33, 34), "50");
  EXPECT_EQ(h.CellColor(12, 33), 15);
  EXPECT_EQ(h.Row(22, 22, 22), " ");
  // Shown in yellow first, then white after the graph is redrawn.
  EXPECT_EQ(h.TextsAt(12, 33), (std::vector<std::string>{"50", "50"}));
  h.p.screenRedrawn = false;
  ToggleFrequency(h.p);
  EXPECT_EQ(h.p.settings.lineFrequency, "60");
  EXPECT_TRUE(h.p.screenRedrawn);
  EXPECT_EQ(h.Row(12, 33, 34), "60");
}

TEST(ToggleFrequency, AnyOtherTextFromAFileBecomes60) {
  Rig h;
  // Together with the test above: "60" gives "50", while "50" and a text that is neither give
  // "60", so an odd value is replaced at the first toggle.
  h.p.settings.lineFrequency = "5X";
  ToggleFrequency(h.p);
  EXPECT_EQ(h.p.settings.lineFrequency, "60");
}

}  // namespace
}  // namespace ovcurve
