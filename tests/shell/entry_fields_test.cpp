/*
 * Exercises dialog input in layers: first EntryNumber on its own, then the number and file name
 * fields that read typed keys, and last the Y/N question. An EntryNumber counts ten-thousandths
 * and takes digits in from the right. The number fields show the entry after each digit and write
 * the value back only when Enter finds it in range. Keys are queued with Type before the call
 * under test, since it reads them while it runs; the tests then compare the value, the beeps and
 * what the screen showed.
 */
#include "dialog/entry_fields.h"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <variant>

#include "dialog/entry_number.h"
#include "platform/program_end.h"
#include "tests/support/rig.h"

namespace ovcurve {
namespace {

using testing::Rig;
using Texts = std::vector<std::string>;

// --- The entry number ------------------------------------------------------------------

EntryNumber Typed(EntryNumber n, const std::string& digits, int width) {
  // Each call returns a new number, so the result is carried on from digit to digit. The text must
  // hold digits only, as c - '0' is not checked.
  for (char c : digits) n = n.TypeDigit(c - '0', width);
  return n;
}

TEST(EntryNumber, KeepsTheLastDigitsTyped) {
  const EntryNumber n800 = EntryNumber::FromWhole(800);
  // The number is multiplied by ten, the digit is added, and the sum is cut to its last four
  // digits: 800 gives 8001, then 80012 gives 12.
  EXPECT_EQ(Typed(n800, "1", 4).RoundedWhole(), 8001);
  EXPECT_EQ(Typed(n800, "12", 4).RoundedWhole(), 12);
  EXPECT_EQ(Typed(n800, "1200", 4).RoundedWhole(), 1200);
  EXPECT_EQ(Typed(n800, "0012", 4).RoundedWhole(), 12);
  EXPECT_EQ(Typed(EntryNumber::FromWhole(100), "80", 3).RoundedWhole(), 80);
  EXPECT_EQ(Typed(EntryNumber::FromWhole(60), "5", 2).RoundedWhole(), 5);
}

TEST(EntryNumber, FractionsRoundToEvenWhenADigitIsTyped) {
  // 85.55 x 10 = 855.5 rounds to 856; 85.45 x 10 = 854.5 rounds to 854.
  EXPECT_EQ(EntryNumber::FromCount(855500).TypeDigit(0, 4).RoundedWhole(), 856);
  EXPECT_EQ(EntryNumber::FromCount(854500).TypeDigit(0, 4).RoundedWhole(), 854);
  EXPECT_EQ(EntryNumber::FromCount(855510).TypeDigit(1, 4).RoundedWhole(), 857);
  // The digit joins before the rounding: 855.5 + 1 = 856.5 rounds to 856, not 855.5
  // rounded first (856) and the digit added after (857).
  EXPECT_EQ(EntryNumber::FromCount(855500).TypeDigit(1, 4).RoundedWhole(), 856);
  EXPECT_EQ(EntryNumber::FromCount(854500).TypeDigit(3, 4).RoundedWhole(), 858);
  // Below zero the digit is still added, not subtracted: -855.5 + 1 = -854.5 and -854.5 + 1 =
  // -853.5, and both round to the even -854.
  EXPECT_EQ(EntryNumber::FromCount(-855500).TypeDigit(1, 4).RoundedWhole(), -854);
  EXPECT_EQ(EntryNumber::FromCount(-854500).TypeDigit(1, 4).RoundedWhole(), -854);
  // RoundedWhole follows the even rule too: 2.5 gives 2, 3.5 gives 4.
  EXPECT_EQ(EntryNumber::FromCount(25000).RoundedWhole(), 2);
  EXPECT_EQ(EntryNumber::FromCount(35000).RoundedWhole(), 4);
  EXPECT_EQ(EntryNumber::FromCount(-25000).RoundedWhole(), -2);
}

TEST(EntryNumber, TextIsTheShortestDecimalWithALeadingBlank) {
  EXPECT_EQ(EntryNumber::FromWhole(800).Text(), " 800");
  EXPECT_EQ(EntryNumber::FromCount(855000).Text(), " 85.5");
  // Below one the text has no zero before the point, and for a negative number the minus sign
  // takes the place of the blank.
  EXPECT_EQ(EntryNumber::FromCount(5000).Text(), " .5");
  EXPECT_EQ(EntryNumber::FromWhole(0).Text(), " 0");
  EXPECT_EQ(EntryNumber::FromCount(-12345).Text(), "-1.2345");
  EXPECT_EQ(EntryNumber::FromWhole(800).FieldText(4), " 800");
  EXPECT_EQ(EntryNumber::FromWhole(12).FieldText(4), "  12");
  EXPECT_EQ(EntryNumber::FromWhole(8001).FieldText(4), "8001");
  EXPECT_EQ(EntryNumber::FromWhole(5).FieldText(2), " 5");
  // A text longer than the field loses its left end: " 85.5" in three columns shows "5.5".
  EXPECT_EQ(EntryNumber::FromCount(855000).FieldText(3), "5.5");
}

TEST(EntryNumber, FromFloatIsTheNearestTenThousandth) {
  EXPECT_EQ(EntryNumber::FromFloat(800.0f).Count(), 8000000);
  // A single cannot hold 0.85 exactly, so its percentage may be slightly off; rounding to a
  // ten-thousandth gives 85 again.
  EXPECT_EQ(EntryNumber::FromFloat(0.85f * 100.0f).Count(), 850000);
  EXPECT_EQ(EntryNumber::FromFloat(0.00005f).Count(), 0);  // just below a half: 0.49999...
  EXPECT_EQ(EntryNumber::FromFloat(0.5f / 10000).Count(), 0);
  EXPECT_EQ(EntryNumber::FromFloat(1.5f / 10000 * 1.0000001f).Count(), 2);
}

TEST(EntryNumber, ValuesBeyondTheCountSaturateInsteadOfOverflowing) {
  const float inf = std::numeric_limits<float>::infinity();
  // 3e38 x 10000 does not fit in 64 bits, so the count stops at the largest value; converting it
  // unchecked would be undefined behaviour in C++.
  const auto big = EntryNumber::FromFloat(3e38f);
  EXPECT_EQ(big.Count(), std::numeric_limits<std::int64_t>::max());
  EXPECT_EQ(EntryNumber::FromFloat(-inf).Count(), std::numeric_limits<std::int64_t>::min());
  EXPECT_EQ(EntryNumber::FromFloat(std::numeric_limits<float>::quiet_NaN()).Count(), 0);
  // Typing into such a number and showing it still works.
  EXPECT_EQ(big.TypeDigit(7, 4).FieldText(4).size(), 4u);
  EXPECT_EQ(EntryNumber::FromFloat(-inf).TypeDigit(7, 4).FieldText(4).size(), 4u);
  EXPECT_FALSE(big.InRange(300, 1600));
  EXPECT_FALSE(EntryNumber::FromFloat(-inf).InRange(-32768, 32767));
}

TEST(EntryNumber, PercentEntriesStoreTheNearestSingle) {
  EXPECT_EQ(EntryNumber::FromWhole(850).PercentToMultiple(), 8.5f);
  EXPECT_EQ(EntryNumber::FromWhole(85).PercentToMultiple(), 0.85f);
  EXPECT_EQ(EntryNumber::FromWhole(1250).PercentToMultiple(), 12.5f);
  EXPECT_EQ(EntryNumber::FromCount(855000).PercentToMultiple(), 0.855f);
}

// --- The numeric entry field ------------------------------------------------------------

// A field with its range and its row, as the settings dialogs use them.
struct NumberField {
  // The alternative held decides both the widths on offer and the type edited: PercentField edits
  // a float multiple, WholeField a 16-bit whole number.
  std::variant<PercentField, WholeField> kind;
  std::int16_t lowest, highest;
  int row;
};

bool IsPercent(const NumberField& f) { return std::holds_alternative<PercentField>(f.kind); }

int Width(const NumberField& f) {
  return IsPercent(f) ? ShapeOf(std::get<PercentField>(f.kind)).width
                      : ShapeOf(std::get<WholeField>(f.kind)).width;
}

// The field ends in column 34 whatever its width.
int FirstColumn(const NumberField& f) { return 35 - Width(f); }

void PrintTo(const NumberField& f, std::ostream* os) {
  *os << (IsPercent(f) ? "percent" : "whole") << " field of " << Width(f) << " columns, "
      << f.lowest << " to " << f.highest;
}

// Edits `value` (a multiple of FLA for a percent field, the delay itself for a whole one)
// with the keys typed ahead; the value afterwards.
float EditOn(Rig& h, const NumberField& f, float value) {
  // A percent field edits the value in place, so 8.0 is shown as 800. A whole field needs a 16-bit
  // variable, so the value goes through one and back; the conversion drops any fraction, which is
  // why the cases use whole delays.
  if (const auto* percent = std::get_if<PercentField>(&f.kind)) {
    EditNumber(h.p, *percent, value, f.lowest, f.highest, f.row);
    return value;
  }
  auto whole = static_cast<std::int16_t>(value);
  EditNumber(h.p, std::get<WholeField>(f.kind), whole, f.lowest, f.highest, f.row);
  return whole;
}

const NumberField kIoc{PercentField::FourColumns, 300, 1600, 7};
const NumberField kUtc{PercentField::ThreeColumns, 85, 125, 10};
const NumberField kJamStart{WholeField::TwoColumns, 0, 60, 14};
const NumberField kJamRun{WholeField::ThreeColumns, 0, 240, 15};
const NumberField kUnderload{PercentField::ThreeColumns, 0, 90, 16};

struct EditCase {
  const char* name;
  NumberField field;
  float start;
  std::string keys;
  float stored;  // the value afterwards
  int beeps;
  Texts shown;       // every text the field showed, in order; empty: not checked
  std::string last;  // the field at the end, in white
};

void PrintTo(const EditCase& c, std::ostream* os) { *os << c.name << ": " << c.keys; }

class EditNumberTest : public ::testing::TestWithParam<EditCase> {};

TEST_P(EditNumberTest, ShowsEachKeyAndStoresOnlyAnAcceptedEntry) {
  const EditCase& c = GetParam();
  const int row = c.field.row, column = FirstColumn(c.field);
  Rig h;
  h.machine.Type(c.keys);
  EXPECT_EQ(EditOn(h, c.field, c.start), c.stored);
  EXPECT_TRUE(h.machine.ScriptDone());
  EXPECT_EQ(h.machine.BeepCount(), c.beeps);
  if (!c.shown.empty()) {
    EXPECT_EQ(h.TextsAt(row, column), c.shown);
  }
  EXPECT_EQ(h.Row(row, column, 34), c.last);
  EXPECT_EQ(h.CellColor(row, 34), 15);
}

// In the first case 800 takes 1, 2, 0 and 0 as 8001, 12, 120 and 1200, and Enter draws 1200 once
// more. In the fraction case the start text " 6.25" is cut to ".25", and Esc shows the rounded 6
// while the stored 0.0625 keeps its fraction.
INSTANTIATE_TEST_SUITE_P(
    Scenarios, EditNumberTest,
    ::testing::Values(
        // Digits shift in from the right; Enter stores the entry.
        EditCase{"FourColumnsShiftAndStore",
                 kIoc,
                 8.0f,
                 "1200{Enter}",
                 12.0f,
                 0,
                 {" 800", "8001", "  12", " 120", "1200", "1200"},
                 "1200"},
        EditCase{"NineThenZeroShows8009Then90",
                 kIoc,
                 8.0f,
                 "90{Esc}",
                 8.0f,
                 0,
                 {" 800", "8009", "  90", " 800"},
                 " 800"},
        // 80 stays on show after the refusal; Esc puts 100 back.
        EditCase{"RefusedEntryBeepsAndEscRestores",
                 kUtc,
                 1.0f,
                 "80{Enter}{Esc}",
                 1.0f,
                 1,
                 {"100", "  8", " 80", "100"},
                 "100"},
        EditCase{"RefusedEntryCorrectedByMoreDigits",
                 kUtc,
                 1.0f,
                 "80{Enter}90{Enter}",
                 0.9f,
                 1,
                 {},
                 " 90"},
        EditCase{"TwoColumnsShowOneLeadingBlank",
                 kJamStart,
                 60,
                 "50{Enter}",
                 50,
                 0,
                 {"60", " 5", "50", "50"},
                 "50"},
        // Backspace, a letter, a point, a cursor key and F1 beep; F10 cancels.
        EditCase{"KeysTheFieldCannotUseBeepAndF10Cancels",
                 kJamRun,
                 240,
                 "1{Backspace}x.{Left}{F1}{F10}",
                 240,
                 5,
                 {},
                 "240"},
        // 6.25 % from a file: typing 1 makes 62.5 + 1 = 63.5, which rounds to 64.
        EditCase{"AFractionFromAFileRoundsWithTheTypedDigit",
                 kUnderload,
                 0.0625f,
                 "1{Esc}",
                 0.0625f,
                 0,
                 {".25", " 64", "  6"},
                 "  6"},
        // 3e38 times 100 is infinite in single precision. The saturated number is not whole,
        // so the first digit lands on a rounded units digit; the four after it give 0850.
        EditCase{"ValueFromAFileBeyondAnyFieldStillEdits",
                 kIoc,
                 3e38f,
                 "{Enter}00850{Enter}",
                 8.5f,
                 1,
                 {},
                 " 850"}),
    [](const auto& info) { return std::string(info.param.name); });

class EditNumberBounds : public ::testing::TestWithParam<NumberField> {};

TEST_P(EditNumberBounds, BothBoundsAreAcceptedAndTheNeighboursRefused) {
  const NumberField& f = GetParam();
  // 50 % or 99 or 999: outside every range it is tested next to here.
  const float outside = IsPercent(f) ? 0.5f : Width(f) == 2 ? 99 : 999;
  // The value stored for an entry typed in full, or -1 when it was refused.
  auto run = [&](int entry) {
    // A refusal is recognized by the value staying as it was, so the start value must differ from
    // each entry tried. No entry here is negative, which leaves -1 free to mean refused.
    Rig h;
    std::string digits = std::to_string(entry);
    digits.insert(0, static_cast<std::size_t>(Width(f)) - digits.size(), '0');
    // The Esc is for a refused entry, whose field stays open. After an accepted one the field has
    // closed and the Esc remains unread, so ScriptDone is not checked here.
    h.machine.Type(digits + "{Enter}{Esc}");
    const float v = EditOn(h, f, outside);
    return v == outside ? -1.0f : v;
  };
  const float scale = IsPercent(f) ? 100.0f : 1.0f;
  // Dividing by 100 here may round differently from the stored value, so the comparison allows a
  // few units in the last place.
  EXPECT_FLOAT_EQ(run(f.lowest), f.lowest / scale);
  EXPECT_FLOAT_EQ(run(f.highest), f.highest / scale);
  // Below a lowest of 0 lies -1, which cannot be typed.
  if (f.lowest > 0) {
    EXPECT_EQ(run(f.lowest - 1), -1.0f);
  }
  EXPECT_EQ(run(f.highest + 1), -1.0f);
}

// Each highest + 1 must still fit its field, as 61 does in two columns and 1601 in four; otherwise
// the padding length in run would wrap round.
INSTANTIATE_TEST_SUITE_P(
    Ranges, EditNumberBounds,
    ::testing::Values(kIoc, NumberField{PercentField::FourColumns, 300, 1200, 7},
                      NumberField{PercentField::FourColumns, 100, 1200, 13}, kUtc, kUnderload,
                      NumberField{WholeField::TwoColumns, 1, 20, 8},
                      NumberField{WholeField::TwoColumns, 1, 60, 11}, kJamStart,
                      NumberField{WholeField::TwoColumns, 0, 10, 18}, kJamRun,
                      NumberField{WholeField::ThreeColumns, 0, 100, 17}));

// --- The file name field --------------------------------------------------------------

struct NameCase {
  std::string start;
  std::string keys;
  std::string name;
  int beeps;
};

void PrintTo(const NameCase& c, std::ostream* os) {
  *os << "\"" << c.start << "\" then " << c.keys;
}

class EditFileNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(EditFileNameTest, EditsTheNameInPlace) {
  const NameCase c = GetParam();
  Rig h;
  std::string name = c.start;
  h.machine.Type(c.keys);
  EditFileName(h.p, name);
  EXPECT_EQ(name, c.name);
  EXPECT_EQ(h.machine.BeepCount(), c.beeps);
  EXPECT_TRUE(h.machine.ScriptDone());
  // The field ends showing the name in white, blank-padded over 9 columns.
  std::string shown = c.name;
  // Nine columns are one more than the longest name, eight characters; the blanks also show that
  // letters of a longer earlier text are gone.
  shown.resize(9, ' ');
  EXPECT_EQ(h.Row(5, 19, 27), shown);
  if (!c.name.empty()) {
    EXPECT_EQ(h.CellColor(5, 19), 15);
  }
}

// "ab.c-d" beeps at the point and at the hyphen and gives ABCD. Enter on an empty name beeps once
// and returns with the name still empty. Esc empties the name, typed letters and the earlier
// MOTOR1 alike, whereas a number field puts its old value back. Function and cursor keys beep and
// leave the name alone.
INSTANTIATE_TEST_SUITE_P(
    Keys, EditFileNameTest,
    ::testing::Values(NameCase{"", "motor1{Enter}", "MOTOR1", 0},
                      NameCase{"", "motor123x{Enter}", "MOTOR123", 1},  // ninth character
                      NameCase{"", "ab.c-d{Enter}", "ABCD", 2},         // point and hyphen
                      NameCase{"", "{Backspace}a{Enter}", "A", 1},      // Backspace on empty
                      NameCase{"", "{Enter}", "", 1},                   // Enter on empty
                      NameCase{"MOTOR1", "{Enter}", "MOTOR1", 0},       // the last name again
                      NameCase{"MOTOR1", "{Backspace}{Backspace}2{Enter}", "MOTO2", 0},
                      NameCase{"MOTOR1", "xy{Esc}", "", 0},
                      NameCase{"", "{F1}{Up}q{Enter}", "Q", 2}));

TEST(EditFileName, ShowsEachChangeInYellowWhileEditing) {
  Rig h;
  std::string name = "AB";
  h.machine.Type("c{Backspace}{Backspace}{Enter}");
  EditFileName(h.p, name);
  // One text for the start, one for each of the three changes, and a last one when Enter redraws
  // the name in white. Each is padded to nine columns, so a deleted letter is overwritten.
  EXPECT_EQ(h.TextsAt(5, 19),
            (Texts{"AB       ", "ABC      ", "AB       ", "A        ", "A        "}));
}

TEST(EditFileName, ANameShorterThanBeforeErasesTheOldLetters) {
  Rig h;
  std::string name = "MOTOR123";
  h.machine.Type("{Esc}");
  EditFileName(h.p, name);
  EXPECT_EQ(h.Row(5, 19, 27), std::string(9, ' '));
}

// --- Y/N ----------------------------------------------------------------------------------

class AskConfirmTest : public ::testing::TestWithParam<std::pair<std::string, bool>> {};

// Each key is an answer: whatever is not y or Y means no, Enter included, and nothing is refused
// with a beep.
TEST_P(AskConfirmTest, OnlyYMeansYes) {
  Rig h;
  h.machine.Type(GetParam().first);
  EXPECT_EQ(AskConfirm(h.p), GetParam().second);
  EXPECT_EQ(h.machine.BeepCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Keys, AskConfirmTest,
                         ::testing::Values(std::pair{"y", true}, std::pair{"Y", true},
                                           std::pair{"N", false}, std::pair{"n", false},
                                           std::pair{"{Enter}", false}, std::pair{"{Esc}", false},
                                           std::pair{"1", false}, std::pair{"{F10}", false}));

TEST(AskConfirm, WaitsForAKeyAndEchoesNothing) {
  Rig h;
  // A picture of the whole screen, so an echo in any cell would be noticed.
  const std::string before = h.Screen().TextGridUtf8();
  h.machine.Type("y");
  EXPECT_TRUE(AskConfirm(h.p));
  EXPECT_EQ(h.Screen().TextGridUtf8(), before);
  // With nothing typed ahead, the waiting shows as ProgramEnd once the script is found empty;
  // returning false instead would be an answer nobody gave.
  Rig none;
  EXPECT_THROW(AskConfirm(none.p), ProgramEnd);  // no key: it keeps waiting
}

}  // namespace
}  // namespace ovcurve
