#include "shell/print_command.h"

#include <optional>
#include <string>

#include "dialog/dialogs.h"
#include "model/print_job.h"
#include "model/settings_table.h"
#include "print/job_bytes.h"
#include "print/printer_sink.h"
#include "session/color_scheme.h"
#include "shell/print_fields.h"
#include "shell/screen_layout.h"

namespace ovcurve {
namespace {

// The printer chosen, its key shown beside the menu; nothing after "4" or Esc.
std::optional<PrinterType> ChoosePrinter(Program& p) {
  ShowDialogBox(p, kPrinterMenuBox, kPrinterMenuColumn,
                {"Select Printer Type:", "  1) Epson/IBM", "  2) HP LaserJet", "  3) K&E (11x17)",
                 "  4) Exit print"});
  UseColor(p, kValueColor);
  for (;;) {
    const std::string k = UpperCaseKey(WaitForKey(p));
    for (const PrinterName& choice : kPrinterNames)
      if (k == std::string(1, choice.menuKey)) {
        PrintAt(p, kPrinterMenuBox.FirstRow(), kPrinterChoiceColumn, k);
        return choice.printer;
      }
    if (k == "4" || k == std::string(1, key::kEsc)) return std::nullopt;
    RefusalBeep(p);
  }
}

// The field's box and prompt, then the field; nothing when the user backed out.
std::optional<std::int32_t> AskField(Program& p, const PrintField& field) {
  ShowDialogBox(p, kPrintValueBox, kPrintMessageColumn, {field.prompt[0], field.prompt[1]});
  return EditDigitField(p, field);
}

// Asks the one value the chosen printout needs; false when the user backed out.
bool AskPrintValue(Program& p, PrintJob& job) {
  if (job.printer == PrinterType::Ke) {
    const auto amps = AskField(p, kFullLoadAmpsField);
    if (!amps) return false;
    job.fullLoadAmps = *amps;
    return true;
  }
  const auto scale = AskField(p, kScaleField);
  if (!scale) return false;
  job.scale = PrintScale(*scale);
  return true;
}

void ShowPrintingError(Program& p) {
  RefusalBeep(p);
  ShowDialogBox(p, kPrintingErrorBox, kPrintMessageColumn,
                {"  Printing Error - Please ", "  check printer and retry "});
  Pause(p, 3);
}

// Writes through the printer service: a write that fails is recorded in lastDeviceError
// by the error trap, and the job goes on.
class ServicePrinterSink final : public PrinterSink {
 public:
  explicit ServicePrinterSink(Services& io) : io_(io) {}
  void Write(std::string_view bytes) override { io_.PrinterWrite(bytes); }

 private:
  Services& io_;
};

}  // namespace

void PrintCommand(Program& p) {
  PrintJob job;
  job.settings = p.settings;
  const auto chosen = ChoosePrinter(p);
  if (!chosen) return;
  job.printer = *chosen;
  if (!AskPrintValue(p, job)) return;

  ShowDialogBox(p, kPrintingBox, kPrintMessageColumn, {"Printing - Please Wait...."});

  // The check line first: a printer that is not ready shows up here, before any graph.
  p.lastDeviceError = 0;
  p.io.NamePrintJob(JobTitle(job, p.currentFileName.empty() ? "" : p.currentFileName + ".OV1"));
  ServicePrinterSink printer(p.io);
  printer.Write(kCheckLine);
  if (p.lastDeviceError != 0) {
    p.io.EndPrintJob();
    ShowPrintingError(p);
    return;
  }

  PrintCurveAndSettingsPage(job, printer);
  p.io.EndPrintJob();

  // A printer that failed part-way has lost some of the job; say so rather than return as
  // if it had all reached the paper.
  if (p.lastDeviceError != 0) ShowPrintingError(p);
}

}  // namespace ovcurve
