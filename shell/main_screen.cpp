#include "shell/main_screen.h"

#include <array>
#include <cmath>
#include <string>
#include <string_view>
#include <variant>

#include "exact/number_text.h"
#include "model/settings_table.h"
#include "session/color_scheme.h"
#include "shell/screen_layout.h"

namespace ovcurve {

namespace {

constexpr int kPanelColumn = 3;
// The title block's first row, and the blank row under its four lines that the tallest
// dialog covers too.
constexpr int kTitleRow = 2, kTitleBlankRow = 6;
// The axis legends and the command legend, below the settings; the command typed is echoed
// on the command legend's first line (kKeyEchoRow).
constexpr int kAxisLegendRow = 20, kCommandLegendRow = kKeyEchoRow;

// Each line is exactly 32 characters, so a reprint erases whatever a dialog left there.
constexpr std::array<const char*, 4> kTitleLines = {
    "    KALDERMONTEX ELEC. CORP.    ",
    "          ORVELAN-3X            ",
    "  Custom Protection Curve V1.2  ",
    "   (C) 1991 KALDERMONTEX CORP.  ",
};

static_assert(std::string_view(kTitleLines[2]).find(kScreenVersion) != std::string_view::npos,
              "--version tells the version the title block shows");

void PrintTitleLines(Program& p) {
  int row = kTitleRow;
  for (const char* line : kTitleLines) PrintAt(p, row++, kPanelColumn, line);
}

// Each value ends in column 34, through its picture; currents as the whole percent that was
// entered (a single-precision product), the frequency as the text it is.
void PrintSettingValue(Program& p, const SettingRow& row) {
  p.io.LocateCursor(row.screenRow, ValueColumn(row));
  const std::string picture(static_cast<std::size_t>(row.columns), '#');
  const ProtectionSettings& s = p.settings;
  std::visit(ForEachKind{
                 [&](const CurrentSetting& c) {
                   p.io.PrintUsing(picture, static_cast<double>(s.*c.field * 100.0f));
                 },
                 [&](const DelaySetting& d) { p.io.PrintUsing(picture, s.*d.field); },
                 [&](const TextSetting& t) { p.io.PrintText(s.*t.field); },
             },
             row.value);
}

// The decade labels under and left of the graph, lined up with its decade lines.
void PrintDecadeLabels(Program& p) {
  const int rows = p.displayMode.textRows;
  std::array<std::string, 5> decades;  // 10^-2 .. 10^2, each formatted once for both axes
  for (int k = -2; k <= 2; ++k) decades[k + 2] = NumberTextTrimmed(std::pow(10.0, k));
  for (int k = -1; k <= 2; ++k) {
    const std::string& s = decades[k + 2];
    PrintAt(p, rows, 55 + 12 * k - static_cast<int>(s.size()), s);
  }
  for (int k = -2; k <= 2; ++k) {
    const std::string& s = decades[k + 2];
    PrintAt(p, rows - (rows / 5) * (k + 2) - 1, 41 - static_cast<int>(s.size()), s);
  }
}

}  // namespace

void DrawMainScreen(Program& p) {
  const int height = p.displayMode.screenHeight, inset = p.displayMode.panelInset;
  UseColor(p, kFrameColor);
  p.io.DrawBox(3, inset - 1, 284, height - inset, kFrameColor);
  p.io.DrawBox(4, inset, 283, height - inset - 1, kFrameColor);

  UseColor(p, kPromptColor);
  PrintDecadeLabels(p);
  PrintTitleLines(p);

  UseColor(p, kLabelColor);
  for (const SettingRow& row : kSettingsTable)
    PrintAt(p, row.screenRow, kPanelColumn, row.screenLabel);

  UseColor(p, kCommandColor);
  PrintAt(p, kCommandLegendRow, kPanelColumn, "Command (1 to C):         ");
  PrintAt(p, kCommandLegendRow + 1, kPanelColumn, "P: Print  S: Save  L: Load");
  PrintAt(p, kCommandLegendRow + 2, kPanelColumn, "H: Help   X: Exit");

  // The key of each setting again over its label's first character, in yellow.
  UseColor(p, kEntryColor);
  for (const SettingRow& row : kSettingsTable)
    PrintAt(p, row.screenRow, kPanelColumn, std::string(1, row.key));

  UseColor(p, kValueColor);
  for (const SettingRow& row : kSettingsTable) PrintSettingValue(p, row);

  UseColor(p, kPromptColor);
  PrintAt(p, kAxisLegendRow, kPanelColumn, "X-Axis:  Multiples of FLA");
  PrintAt(p, kAxisLegendRow + 1, kPanelColumn, "Y-Axis:  Time (in seconds)");
}

void RestoreTitleArea(Program& p) {
  PrintTitleLines(p);
  PrintAt(p, kTitleBlankRow, kPanelColumn, std::string(32, ' '));
}

}  // namespace ovcurve
