#include "print/print_command.h"

#include <optional>
#include <string>

#include "print/print_fields.h"
#include "print/printouts.h"
#include "dialog/dialogs.h"

namespace ovcurve {
namespace {

// The menu key, or nothing after "4" or Esc.
std::optional<std::string> ChoosePrinter(Program& p) {
  UseColor(p, 9);
  DrawDoubleBox(p, 5, 5, 7, 27);
  UseColor(p, 11);
  PrintAt(p, 6, 7, "Select Printer Type:");
  PrintAt(p, 7, 7, "  1) Epson/IBM");
  PrintAt(p, 8, 7, "  2) HP LaserJet");
  PrintAt(p, 9, 7, "  3) K&E (11x17)");
  PrintAt(p, 10, 7, "  4) Exit print");
  UseColor(p, 15);
  for (;;) {
    const std::string k = UpperCaseKey(WaitForKey(p));
    if (k == "1" || k == "2" || k == "3") return k;
    if (k == "4" || k == std::string(1, key::kEsc)) return std::nullopt;
    RefusalBeep(p);
  }
}

void DrawEntryBox(Program& p, const char* first, const char* second) {
  UseColor(p, 9);
  DrawDoubleBox(p, 12, 3, 4, 31);
  UseColor(p, 11);
  PrintAt(p, 13, 5, first);
  PrintAt(p, 14, 5, second);
}

// Asks the one value the chosen printout needs; false when the user backed out.
bool AskPrintValue(Program& p) {
  if (p.printerType == "3") {
    DrawEntryBox(p, "Enter Value of Motor Full ", "Load Amps 1-1000):");
    const auto amps = EditDigitField(p, kFullLoadAmpsField, 100);
    if (!amps) return false;
    p.fullLoadAmps = *amps;
    return true;
  }
  DrawEntryBox(p, "Scale (# of inches per log", "division, .75-1.75):");
  const auto scale = EditDigitField(p, kScaleField, 125);
  if (!scale) return false;
  p.printScale = static_cast<float>(*scale) / 100.0f;
  return true;
}

void ShowPrintingError(Program& p) {
  RefusalBeep(p);
  UseColor(p, 9);
  DrawDoubleBox(p, 16, 3, 4, 31);
  UseColor(p, 11);
  PrintAt(p, 17, 5, "  Printing Error - Please ");
  PrintAt(p, 18, 5, "  check printer and retry ");
  Pause(p, 3);
}

}  // namespace

void PrintCommand(Program& p) {
  const auto chosen = ChoosePrinter(p);
  if (!chosen) return;
  p.printerType = *chosen;
  PrintAt(p, 6, 28, p.printerType);
  if (!AskPrintValue(p)) return;

  UseColor(p, 9);
  DrawDoubleBox(p, 16, 3, 3, 31);
  UseColor(p, 11);
  PrintAt(p, 17, 5, "Printing - Please Wait....");

  // One blank line first: a printer that is not ready shows up here, before any graph.
  p.lastDeviceError = 0;
  p.io.PrinterWrite("\r\n");
  if (p.lastDeviceError != 0) {
    p.io.EndPrintJob();
    ShowPrintingError(p);
    return;
  }

  PrintCurveAndSettingsPage(p);
  p.io.EndPrintJob();

  // A printer that failed part-way has lost some of the job; say so rather than return as
  // if it had all reached the paper.
  if (p.lastDeviceError != 0) ShowPrintingError(p);
}

}  // namespace ovcurve
