#include "shell/main_screen.h"

#include <array>
#include <cmath>
#include <string>

#include "exact/number_text.h"

namespace ovcurve {

namespace {

constexpr int kPanelColumn = 3;

// Each line is exactly 32 characters, so a reprint erases whatever a dialog left there.
constexpr std::array<const char*, 4> kTitleLines = {
    "    KALDERMONTEX ELEC. CORP.    ",
    "          ORVELAN-3X            ",
    "  Custom Protection Curve V1.2  ",
    "   (C) 1991 KALDERMONTEX CORP.  ",
};

constexpr std::array<const char*, 12> kSettingLabels = {
    "1) Inst. Overcurrent:",      "2) IOC Start Delay:",       "3) Locked Rotor Current:",
    "4) Ultimate Trip Current:",  "5) Cold Start Stall Time:", "6) Frequency:",
    "7) Jam Trip Current:",       "8) Jam Start Delay:",       "9) Jam Run Delay:",
    "A) Underload Trip Current:", "B) Underload Start Delay:", "C) Underload Run Delay:",
};

void PrintTitleLines(Program& p) {
  for (int i = 0; i < 4; ++i) PrintAt(p, 2 + i, kPanelColumn, kTitleLines[i]);
}

// Currents are shown as the whole percent that was entered (a single-precision product).
double Percent(float multipleOfFla) { return multipleOfFla * 100.0f; }

// Each value ends in column 34: the picture's width fixes where it starts.
void PrintValue(Program& p, int row, const char* picture, double value) {
  p.io.LocateCursor(row, 35 - static_cast<int>(std::string_view(picture).size()));
  p.io.PrintUsing(picture, value);
}

void PrintSettingValues(Program& p) {
  const ProtectionSettings& s = p.settings;
  PrintValue(p, 7, "####", Percent(s.instOvercurrent));
  PrintValue(p, 8, "##", s.iocStartDelay);
  PrintValue(p, 9, "####", Percent(s.lockedRotorCurrent));
  PrintValue(p, 10, "###", Percent(s.ultimateTripCurrent));
  PrintValue(p, 11, "##", s.coldStallTime);
  PrintAt(p, 12, 33, s.lineFrequency);
  PrintValue(p, 13, "####", Percent(s.jamTripCurrent));
  PrintValue(p, 14, "##", s.jamStartDelay);
  PrintValue(p, 15, "###", s.jamRunDelay);
  PrintValue(p, 16, "###", Percent(s.underloadTripCurrent));
  PrintValue(p, 17, "###", s.underloadStartDelay);
  PrintValue(p, 18, "##", s.underloadRunDelay);
}

// The decade labels under and left of the graph, lined up with its decade lines.
void PrintDecadeLabels(Program& p) {
  const int rows = p.displayMode.textRows;
  for (int k = -1; k <= 2; ++k) {
    const std::string s = NumberTextTrimmed(std::pow(10.0, k));
    PrintAt(p, rows, 55 + 12 * k - static_cast<int>(s.size()), s);
  }
  for (int k = -2; k <= 2; ++k) {
    const std::string s = NumberTextTrimmed(std::pow(10.0, k));
    PrintAt(p, rows - (rows / 5) * (k + 2) - 1, 41 - static_cast<int>(s.size()), s);
  }
}

}  // namespace

void DrawMainScreen(Program& p) {
  const int height = p.displayMode.screenHeight, inset = p.displayMode.panelInset;
  UseColor(p, 4);
  p.io.DrawBox(3, inset - 1, 284, height - inset, 4);
  p.io.DrawBox(4, inset, 283, height - inset - 1, 4);

  UseColor(p, 11);
  PrintDecadeLabels(p);
  PrintTitleLines(p);

  UseColor(p, 13);
  for (int i = 0; i < 12; ++i) PrintAt(p, 7 + i, kPanelColumn, kSettingLabels[i]);

  UseColor(p, 10);
  PrintAt(p, 22, kPanelColumn, "Command (1 to C):         ");
  PrintAt(p, 23, kPanelColumn, "P: Print  S: Save  L: Load");
  PrintAt(p, 24, kPanelColumn, "H: Help   X: Exit");

  // The key of each setting again over its label's first character, in yellow.
  UseColor(p, 14);
  for (int i = 1; i <= 12; ++i) PrintAt(p, i + 6, kPanelColumn, std::string(1, "0123456789ABC"[i]));

  UseColor(p, 15);
  PrintSettingValues(p);

  UseColor(p, 11);
  PrintAt(p, 20, kPanelColumn, "X-Axis:  Multiples of FLA");
  PrintAt(p, 21, kPanelColumn, "Y-Axis:  Time (in seconds)");
}

void RestoreTitleArea(Program& p) {
  PrintTitleLines(p);
  PrintAt(p, 6, kPanelColumn, std::string(32, ' '));
}

}  // namespace ovcurve
