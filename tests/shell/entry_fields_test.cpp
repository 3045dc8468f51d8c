#include "dialog/entry_fields.h"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>

#include "platform/program_end.h"
#include "dialog/entry_number.h"
#include "tests/shell/headless_program.h"

namespace ovcurve {
namespace {

using testing::HeadlessProgram;
using Texts = std::vector<std::string>;

// --- The entry number ------------------------------------------------------------------

EntryNumber Typed(EntryNumber n, const std::string& digits, int width) {
  for (char c : digits) n = n.TypeDigit(c - '0', width);
  return n;
}

TEST(EntryNumber, KeepsTheLastDigitsTyped) {
  const EntryNumber n800 = EntryNumber::FromWhole(800);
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
  EXPECT_EQ(EntryNumber::FromCount(-855500).TypeDigit(1, 4).RoundedWhole(), -854);
  EXPECT_EQ(EntryNumber::FromCount(-854500).TypeDigit(1, 4).RoundedWhole(), -854);
  EXPECT_EQ(EntryNumber::FromCount(25000).RoundedWhole(), 2);
  EXPECT_EQ(EntryNumber::FromCount(35000).RoundedWhole(), 4);
  EXPECT_EQ(EntryNumber::FromCount(-25000).RoundedWhole(), -2);
}

TEST(EntryNumber, TextIsTheShortestDecimalWithALeadingBlank) {
  EXPECT_EQ(EntryNumber::FromWhole(800).Text(), " 800");
  EXPECT_EQ(EntryNumber::FromCount(855000).Text(), " 85.5");
  EXPECT_EQ(EntryNumber::FromCount(5000).Text(), " .5");
  EXPECT_EQ(EntryNumber::FromWhole(0).Text(), " 0");
  EXPECT_EQ(EntryNumber::FromCount(-12345).Text(), "-1.2345");
  EXPECT_EQ(EntryNumber::FromWhole(800).FieldText(4), " 800");
  EXPECT_EQ(EntryNumber::FromWhole(12).FieldText(4), "  12");
  EXPECT_EQ(EntryNumber::FromWhole(8001).FieldText(4), "8001");
  EXPECT_EQ(EntryNumber::FromWhole(5).FieldText(2), " 5");
  EXPECT_EQ(EntryNumber::FromCount(855000).FieldText(3), "5.5");
}

TEST(EntryNumber, FromFloatIsTheNearestTenThousandth) {
  EXPECT_EQ(EntryNumber::FromFloat(800.0f).Count(), 8000000);
  EXPECT_EQ(EntryNumber::FromFloat(0.85f * 100.0f).Count(), 850000);
  EXPECT_EQ(EntryNumber::FromFloat(0.00005f).Count(), 0);  // just below a half: 0.49999...
  EXPECT_EQ(EntryNumber::FromFloat(0.5f / 10000).Count(), 0);
  EXPECT_EQ(EntryNumber::FromFloat(1.5f / 10000 * 1.0000001f).Count(), 2);
}

TEST(EntryNumber, ValuesBeyondTheCountSaturateInsteadOfOverflowing) {
  const float inf = std::numeric_limits<float>::infinity();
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

TEST(EditNumber, FourColumnFieldShiftsDigitsAndStoresTheEntry) {
  HeadlessProgram h;
  float value = 8.0f;
  h.machine.Type("1200{Enter}");
  EditNumber(h.p, PercentField::FourColumns, value, 300, 1600, 7);
  EXPECT_EQ(value, 12.0f);
  EXPECT_EQ(h.TextsAt(7, 31), (Texts{" 800", "8001", "  12", " 120", "1200", "1200"}));
  EXPECT_EQ(h.CellColour(7, 31), 15);
  EXPECT_EQ(h.machine.BeepCount(), 0);
}

TEST(EditNumber, NineThenZeroShows8009Then90) {
  HeadlessProgram h;
  float value = 8.0f;
  h.machine.Type("90{Esc}");
  EditNumber(h.p, PercentField::FourColumns, value, 300, 1600, 7);
  EXPECT_EQ(value, 8.0f);
  EXPECT_EQ(h.TextsAt(7, 31), (Texts{" 800", "8009", "  90", " 800"}));
}

TEST(EditNumber, RefusedEntryBeepsKeepsWaitingAndEscRestores) {
  HeadlessProgram h;
  float value = 1.0f;
  h.machine.Type("80{Enter}{Esc}");
  EditNumber(h.p, PercentField::ThreeColumns, value, 85, 125, 10);
  EXPECT_EQ(value, 1.0f);
  EXPECT_EQ(h.machine.BeepCount(), 1);
  // 80 stays on show after the refusal; Esc puts 100 back, in white.
  EXPECT_EQ(h.TextsAt(10, 32), (Texts{"100", "  8", " 80", "100"}));
  EXPECT_EQ(h.Row(10, 32, 34), "100");
  EXPECT_EQ(h.CellColour(10, 32), 15);
}

TEST(EditNumber, RefusedEntryCanBeCorrectedByMoreDigits) {
  HeadlessProgram h;
  float value = 1.0f;
  h.machine.Type("80{Enter}90{Enter}");
  EditNumber(h.p, PercentField::ThreeColumns, value, 85, 125, 10);
  EXPECT_EQ(value, 0.9f);
  EXPECT_EQ(h.machine.BeepCount(), 1);
}

TEST(EditNumber, TwoColumnFieldShowsOneLeadingBlank) {
  HeadlessProgram h;
  std::int16_t value = 60;
  h.machine.Type("50{Enter}");
  EditNumber(h.p, WholeField::TwoColumns, value, 0, 60, 14);
  EXPECT_EQ(value, 50);
  EXPECT_EQ(h.TextsAt(14, 33), (Texts{"60", " 5", "50", "50"}));
}

TEST(EditNumber, KeysTheFieldCannotUseBeepAndF10Cancels) {
  HeadlessProgram h;
  std::int16_t value = 240;
  h.machine.Type("1{Backspace}x.{Left}{F1}{F10}");
  EditNumber(h.p, WholeField::ThreeColumns, value, 0, 240, 15);
  EXPECT_EQ(value, 240);
  EXPECT_EQ(h.machine.BeepCount(), 5);
  EXPECT_EQ(h.Row(15, 32, 34), "240");
}

struct BoundCase {
  bool percent;
  int width;
  int lowest, highest;
};

void PrintTo(const BoundCase& c, std::ostream* os) {
  *os << (c.percent ? "percent " : "whole ") << c.width << " columns " << c.lowest << "-"
      << c.highest;
}

class EditNumberBounds : public ::testing::TestWithParam<BoundCase> {};

TEST_P(EditNumberBounds, BothBoundsAreAcceptedAndTheNeighboursRefused) {
  const BoundCase c = GetParam();
  auto run = [&](int entry) {
    HeadlessProgram h;
    std::string digits = std::to_string(entry);
    digits.insert(0, static_cast<std::size_t>(c.width) - digits.size(), '0');
    h.machine.Type(digits + "{Enter}{Esc}");
    const auto lo = static_cast<std::int16_t>(c.lowest), hi = static_cast<std::int16_t>(c.highest);
    if (c.percent) {
      float v = 0.5f;  // 50 %, outside every percent range here
      EditNumber(h.p, c.width == 4 ? PercentField::FourColumns : PercentField::ThreeColumns, v,
                 lo, hi, 7);
      return v == 0.5f ? -1.0 : static_cast<double>(v);
    }
    const std::int16_t outside = c.width == 2 ? 99 : 999;
    std::int16_t v = outside;
    EditNumber(h.p, c.width == 2 ? WholeField::TwoColumns : WholeField::ThreeColumns, v, lo, hi,
               8);
    return v == outside ? -1.0 : static_cast<double>(v);
  };
  const double scale = c.percent ? 100.0 : 1.0;
  EXPECT_FLOAT_EQ(static_cast<float>(run(c.lowest)), static_cast<float>(c.lowest / scale));
  EXPECT_FLOAT_EQ(static_cast<float>(run(c.highest)), static_cast<float>(c.highest / scale));
  if (c.lowest > 0) {
    EXPECT_EQ(run(c.lowest - 1), -1.0);
  }
  EXPECT_EQ(run(c.highest + 1), -1.0);
}

INSTANTIATE_TEST_SUITE_P(
    Ranges, EditNumberBounds,
    ::testing::Values(BoundCase{true, 4, 300, 1600}, BoundCase{true, 4, 300, 1200},
                      BoundCase{true, 4, 100, 1200}, BoundCase{true, 3, 85, 125},
                      BoundCase{true, 3, 0, 90}, BoundCase{false, 2, 1, 20},
                      BoundCase{false, 2, 1, 60}, BoundCase{false, 2, 0, 60},
                      BoundCase{false, 2, 0, 10}, BoundCase{false, 3, 0, 240},
                      BoundCase{false, 3, 0, 100}));

TEST(EditNumber, AFractionFromAFileRoundsWithTheTypedDigit) {
  HeadlessProgram h;
  float value = 0.0625f;  // 6.25 %: typing 1 makes 62.5 + 1 = 63.5, which rounds to 64
  h.machine.Type("1{Esc}");
  EditNumber(h.p, PercentField::ThreeColumns, value, 0, 90, 16);
  EXPECT_EQ(h.TextsAt(16, 32), (Texts{".25", " 64", "  6"}));
  EXPECT_EQ(value, 0.0625f);
}

TEST(EditNumber, ValueFromAFileBeyondAnyFieldStillEditsAndShows) {
  HeadlessProgram h;
  float value = 3e38f;  // times 100 is infinite in single precision
  // The saturated number is not whole, so the first digit lands on a rounded units digit;
  // the four after it give exactly 0850.
  h.machine.Type("{Enter}00850{Enter}");
  EditNumber(h.p, PercentField::FourColumns, value, 300, 1600, 7);
  EXPECT_EQ(value, 8.5f);
  EXPECT_EQ(h.machine.BeepCount(), 1);
}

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
  HeadlessProgram h;
  std::string name = c.start;
  h.machine.Type(c.keys);
  EditFileName(h.p, name);
  EXPECT_EQ(name, c.name);
  EXPECT_EQ(h.machine.BeepCount(), c.beeps);
  EXPECT_TRUE(h.machine.ScriptDone());
  // The field ends showing the name in white, blank-padded over 9 columns.
  std::string shown = c.name;
  shown.resize(9, ' ');
  EXPECT_EQ(h.Row(5, 19, 27), shown);
  if (!c.name.empty()) {
    EXPECT_EQ(h.CellColour(5, 19), 15);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Keys, EditFileNameTest,
    ::testing::Values(NameCase{"", "motor1{Enter}", "MOTOR1", 0},
                      NameCase{"", "motor123x{Enter}", "MOTOR123", 1},  // ninth character
                      NameCase{"", "ab.c-d{Enter}", "ABCD", 2},        // point and hyphen
                      NameCase{"", "{Backspace}a{Enter}", "A", 1},     // Backspace on empty
                      NameCase{"", "{Enter}", "", 1},                  // Enter on empty
                      NameCase{"MOTOR1", "{Enter}", "MOTOR1", 0},      // the last name again
                      NameCase{"MOTOR1", "{Backspace}{Backspace}2{Enter}", "MOTO2", 0},
                      NameCase{"MOTOR1", "xy{Esc}", "", 0},
                      NameCase{"", "{F1}{Up}q{Enter}", "Q", 2}));

TEST(EditFileName, ShowsEachChangeInYellowWhileEditing) {
  HeadlessProgram h;
  std::string name = "AB";
  h.machine.Type("c{Backspace}{Backspace}{Enter}");
  EditFileName(h.p, name);
  EXPECT_EQ(h.TextsAt(5, 19),
            (Texts{"AB       ", "ABC      ", "AB       ", "A        ", "A        "}));
}

TEST(EditFileName, ANameShorterThanBeforeErasesTheOldLetters) {
  HeadlessProgram h;
  std::string name = "MOTOR123";
  h.machine.Type("{Esc}");
  EditFileName(h.p, name);
  EXPECT_EQ(h.Row(5, 19, 27), std::string(9, ' '));
}

// --- Y/N ----------------------------------------------------------------------------------

class AskConfirmTest : public ::testing::TestWithParam<std::pair<std::string, bool>> {};

TEST_P(AskConfirmTest, OnlyYMeansYes) {
  HeadlessProgram h;
  h.machine.Type(GetParam().first);
  EXPECT_EQ(AskConfirm(h.p), GetParam().second);
  EXPECT_EQ(h.machine.BeepCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Keys, AskConfirmTest,
                         ::testing::Values(std::pair{"y", true}, std::pair{"Y", true},
                                           std::pair{"N", false}, std::pair{"n", false},
                                           std::pair{"{Enter}", false},
                                           std::pair{"{Esc}", false}, std::pair{"1", false},
                                           std::pair{"{F10}", false}));

TEST(AskConfirm, WaitsForAKeyAndEchoesNothing) {
  HeadlessProgram h;
  const std::string before = h.machine.Screen().TextGridUtf8();
  h.machine.Type("y");
  EXPECT_TRUE(AskConfirm(h.p));
  EXPECT_EQ(h.machine.Screen().TextGridUtf8(), before);
  HeadlessProgram none;
  EXPECT_THROW(AskConfirm(none.p), ProgramEnd);  // no key: it keeps waiting
}

}  // namespace
}  // namespace ovcurve
