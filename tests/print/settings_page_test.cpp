/*
 * Checks the printed settings page line by line, and the functions that turn single values into
 * its text. The page tests fill in a rig's job, and PageLines prints it and splits the bytes at CR
 * LF, so the expectations can name lines by index from 0. Nothing clears the sink between pages,
 * so each page takes a fresh rig. The value tests call the text functions directly, first with
 * values in range and then with ones too wide, negative or not finite.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <sstream>
#include <vector>

#include "print/printouts.h"
#include "print/value_text.h"
#include "tests/support/rig.h"

namespace ovcurve {
namespace {

using testing::Rig;

// The page as lines without their CR LF; every line must end in CR LF.
std::vector<std::string> PageLines(Rig& rig) {
  PrintSettingsPage(rig.job, rig.sink);
  std::vector<std::string> lines;
  const std::string& bytes = rig.sink.Bytes();
  std::size_t start = 0;
  while (start < bytes.size()) {
    const std::size_t end = bytes.find("\r\n", start);
    EXPECT_NE(end, std::string::npos) << "a line without CR LF";
    // EXPECT_NE does not stop the function. Without this break, npos + 2 would wrap round to 1 and
    // the loop would read the page again without end.
    if (end == std::string::npos) break;
    lines.push_back(bytes.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

// Indexes of the lines that hold a setting, in page order. Each is followed by its line of units,
// hence the steps of two; the arrays in the start-up test run in the same order.
const int kValueLines[] = {7, 9, 11, 13, 15, 17, 19, 21, 23, 25, 27, 29};

TEST(SettingsPage, StartUpSettingsPage) {
  Rig rig;
  rig.job.printer = PrinterType::EpsonIbm;
  const auto lines = PageLines(rig);
  ASSERT_EQ(lines.size(), 43u);  // 42 lines and the form feed's line
  EXPECT_EQ(lines[0], std::string(22, ' ') + "KALDERMONTEX ELECTRIC CORPORATION");
  EXPECT_EQ(lines[1], std::string(22, ' ') + "ORVELAN-3X Custom Protection Curve");
  EXPECT_EQ(lines[2], "");
  EXPECT_EQ(lines[3], "");
  EXPECT_EQ(lines[4], "Parameter Settings");
  EXPECT_EQ(lines[5], std::string(18, '-'));
  EXPECT_EQ(lines[6], "");
  const char* values[] = {"08.00", " 1", "06.00", "1.00", "15",  "60",
                          "12.00", "60", "240",   "0.00", "100", "10"};
  // Where each value's column starts. Label and column together make 35 characters: 30 + 5 for
  // "08.00", 33 + 2 for " 1", 32 + 3 for "240".
  const int labelLengths[] = {30, 33, 30, 31, 33, 33, 30, 33, 32, 31, 32, 33};
  for (int i = 0; i < 12; ++i) {
    const std::string& line = lines[static_cast<std::size_t>(kValueLines[i])];
    EXPECT_EQ(line.size(), 35u) << line;
    EXPECT_EQ(line.substr(static_cast<std::size_t>(labelLengths[i])),
              std::string(35 - labelLengths[i] - std::strlen(values[i]), ' ') + values[i])
        << line;
    EXPECT_TRUE(lines[static_cast<std::size_t>(kValueLines[i]) + 1].starts_with("    ("));
  }
  // The loop compares only what follows each label, so whole lines are needed to check the wording
  // and the units.
  EXPECT_EQ(lines[7], "  Instantaneous Overcurrent:  08.00");
  EXPECT_EQ(lines[8], "    (As a Multiple of FLA)");
  EXPECT_EQ(lines[9], "  IOC Start Delay:                1");
  EXPECT_EQ(lines[10], "    (In Cycles)");
  EXPECT_EQ(lines[18], "    (In Hz)");
  EXPECT_EQ(lines[23], "  Jam Run Delay:                240");
  EXPECT_EQ(lines[31], "");
  EXPECT_EQ(lines[32], "");
  EXPECT_EQ(lines[33],
            "Notes:  1. Accuracy of motor protection is dependent on selected CT ratio  ");
  EXPECT_EQ(lines[39],
            "           the curve (when displayed) the shorter horizontal bar represents");
  // The lines of the notes are filled with spaces to 75 characters, so trailing blanks count.
  for (std::size_t i = 33; i < 42; ++i) EXPECT_EQ(lines[i].size(), 75u) << i;
  // The form feed has a CR LF of its own, which makes it the 43rd line.
  EXPECT_EQ(lines[42], "\f");
  EXPECT_TRUE(rig.sink.Bytes().find('\x1b') == std::string::npos);  // no printer commands
}

// Each value differs from its start-up value, so a line that ignored its setting would show. Cold
// stall and underload start are both 5 here; a mix-up of those two shows in the start-up test,
// where they are 15 and 100.
TEST(SettingsPage, ValueLinesFollowTheSettings) {
  Rig rig;
  rig.job.printer = PrinterType::LaserJet;
  rig.job.settings.lineFrequency = "50";
  rig.job.settings.iocStartDelay = 20;
  rig.job.settings.coldStallTime = 5;
  rig.job.settings.jamRunDelay = 0;
  rig.job.settings.underloadStartDelay = 5;
  rig.job.settings.ultimateTripCurrent = 0.85f;
  rig.job.settings.underloadTripCurrent = 0.9f;
  rig.job.settings.instOvercurrent = 16.0f;
  const auto lines = PageLines(rig);
  ASSERT_EQ(lines.size(), 43u);
  EXPECT_EQ(lines[7], "  Instantaneous Overcurrent:  16.00");
  EXPECT_EQ(lines[9], "  IOC Start Delay:               20");
  EXPECT_EQ(lines[13], "  Ultimate Trip Current:       0.85");
  EXPECT_EQ(lines[15], "  Cold Start Stall Time:          5");
  EXPECT_EQ(lines[17], "  AC Line Frequency:             50");
  EXPECT_EQ(lines[23], "  Jam Run Delay:                  0");
  EXPECT_EQ(lines[25], "  Underload Trip Current:      0.90");
  EXPECT_EQ(lines[27], "  Underload Start Delay:          5");
}

TEST(SettingsPage, FullLoadLineOnlyForTheKePrinter) {
  for (PrinterType type : {PrinterType::EpsonIbm, PrinterType::LaserJet}) {
    Rig rig;
    rig.job.printer = type;
    rig.job.fullLoadAmps = 2550;
    EXPECT_EQ(PageLines(rig).size(), 43u);
  }
  // Amps are held in hundredths, so 2550 reads 25.50A. The text takes 8 columns after a
  // 27-character label, and 1000.00A fills them exactly.
  const struct {
    std::int32_t amps;
    const char* line;
  } cases[] = {{2550, "  Full Load Motor Current:   25.50A"},
               {100000, "  Full Load Motor Current: 1000.00A"},
               {100, "  Full Load Motor Current:    1.00A"}};
  for (const auto& c : cases) {
    Rig rig;
    rig.job.printer = PrinterType::Ke;
    rig.job.fullLoadAmps = c.amps;
    const auto lines = PageLines(rig);
    ASSERT_EQ(lines.size(), 46u);
    EXPECT_EQ(lines[31], "");
    EXPECT_EQ(lines[32], "");
    EXPECT_EQ(lines[33], c.line);
    EXPECT_EQ(lines[34], "");
    EXPECT_EQ(lines[35], "");
    EXPECT_TRUE(lines[36].starts_with("Notes:  1."));
  }
}

TEST(SettingsPage, ValueTextsInRange) {
  // The second argument counts digits, two of them decimals: 4 gives 03.50 with a leading zero, 3
  // gives 0.85.
  EXPECT_EQ(MultipleText(16.0f, 4), "16.00");
  EXPECT_EQ(MultipleText(3.5f, 4), "03.50");
  EXPECT_EQ(MultipleText(12.0f, 4), "12.00");
  EXPECT_EQ(MultipleText(0.85f, 3), "0.85");
  EXPECT_EQ(MultipleText(0.9f, 3), "0.90");
  EXPECT_EQ(MultipleText(1.15f, 3), "1.15");
  EXPECT_EQ(MultipleText(0.0f, 3), "0.00");
  // Every percent entry can produce reads back as typed.
  for (int percent = 0; percent <= 1600; ++percent) {
    // Many of these quotients have no exact float. 70 / 100 is stored slightly below 0.7, so
    // cutting off instead of rounding would print 00.69 for 00.70.
    const float stored = static_cast<float>(percent) / 100.0f;
    const std::string text = MultipleText(stored, 4);
    const auto twoDigits = [](int n) { return (n < 10 ? "0" : "") + std::to_string(n); };
    ASSERT_EQ(text, twoDigits(percent / 100) + "." + twoDigits(percent % 100)) << percent;
  }
  EXPECT_EQ(WholeText(20, 2), "20");
  EXPECT_EQ(WholeText(5, 2), " 5");
  EXPECT_EQ(WholeText(0, 3), "  0");
  EXPECT_EQ(WholeText(60, 3), " 60");
  EXPECT_EQ(WholeText(5, 3), "  5");
  EXPECT_EQ(AmpsText(100), "   1.00A");
  EXPECT_EQ(AmpsText(2550), "  25.50A");
  EXPECT_EQ(AmpsText(100000), "1000.00A");
}

TEST(SettingsPage, OutOfRangeValuesArePrintedWhole) {
  EXPECT_EQ(MultipleText(123.45f, 4), "123.45");  // wider than its column
  EXPECT_EQ(MultipleText(12.5f, 3), "12.50");
  EXPECT_EQ(MultipleText(-0.5f, 3), "-0.50");
  // 8.125 is exact in binary, so this is a true tie between 812 and 813 percent, and the even 812
  // is expected.
  EXPECT_EQ(MultipleText(8.125f, 4), "08.12");  // to the nearest whole percent
  EXPECT_EQ(MultipleText(std::numeric_limits<float>::quiet_NaN(), 4), "NaN");
  EXPECT_EQ(MultipleText(std::numeric_limits<float>::infinity(), 4), "Inf");
  EXPECT_EQ(MultipleText(1e30f, 4), "1E+30");
  EXPECT_EQ(WholeText(100, 2), "100");
  EXPECT_EQ(WholeText(-5, 3), " -5");
  EXPECT_EQ(WholeText(-32768, 2), "-32768");
  EXPECT_EQ(AmpsText(-2550), " -25.50A");
  // The smallest 32-bit value has no positive counterpart in 32 bits, so its sign cannot be split
  // off by negating it in that type.
  EXPECT_EQ(AmpsText(std::numeric_limits<std::int32_t>::min()), "-21474836.48A");
  EXPECT_EQ(PrintableText(std::string("6\x1b", 2)), "6?");
  // The explicit length keeps the NUL in the string; from the bare literal the text would end
  // before it. Each control byte becomes one question mark.
  EXPECT_EQ(PrintableText(std::string("\r\n\0", 3)), "???");
  EXPECT_EQ(PrintableText("60"), "60");
}

TEST(SettingsPage, OddSettingsStillGiveACompletePage) {
  Rig rig;
  rig.job.printer = PrinterType::Ke;
  rig.job.fullLoadAmps = -7;
  rig.job.settings.instOvercurrent = std::numeric_limits<float>::quiet_NaN();
  rig.job.settings.lockedRotorCurrent = -1e38f;
  rig.job.settings.underloadTripCurrent = 1e-40f;
  rig.job.settings.coldStallTime = -32768;
  // The literal is split because E is a hex digit and would be taken into the \x escape. The two
  // bytes are a printer reset, and must reach the page as "?E".
  rig.job.settings.lineFrequency = std::string(
      "\x1b"
      "E",
      2);
  const auto lines = PageLines(rig);
  ASSERT_EQ(lines.size(), 46u);
  // Odd texts start in the value's usual column and are not padded to its width. Longer ones, such
  // as -32768 below, run past the 35th character rather than being cut.
  EXPECT_EQ(lines[7], "  Instantaneous Overcurrent:  NaN");
  EXPECT_EQ(lines[11], "  Locked Rotor Current:       -1E+38");
  EXPECT_EQ(lines[15], "  Cold Start Stall Time:         -32768");
  EXPECT_EQ(lines[17], "  AC Line Frequency:             ?E");
  EXPECT_EQ(lines[25], "  Underload Trip Current:      0.00");
  EXPECT_EQ(lines[33], "  Full Load Motor Current:   -0.07A");
  EXPECT_EQ(lines[45], "\f");
}

}  // namespace
}  // namespace ovcurve
