// The page of settings and notes that follows every curve printout: plain text at the
// printer's own pitch, its lines ended by CR LF and the page by a form feed, no escapes.
#include <string>
#include <string_view>
#include <variant>

#include "model/settings_table.h"
#include "print/printouts.h"
#include "print/value_text.h"
#include "printer_commands/control_codes.h"

namespace ovcurve {
namespace {

constexpr std::string_view kNotes[] = {
    "Notes:  1. Accuracy of motor protection is dependent on selected CT ratio  ",
    "           in comparison to motor full load amps (secondary of CT should   ",
    "           provide from 1A to 5A to the ORVELAN at normal motor load).     ",
    "        2. Ultimate Trip section of curve will shift right or left with    ",
    "           temperature when RTD's are used with the ORVELAN.               ",
    "        3. For the Underload trip current and Jam trip current sections of ",
    "           the curve (when displayed) the shorter horizontal bar represents",
    "           the start delay, and the longer horizontal bar represents the   ",
    "           run delay.                                                      ",
};

void Line(PrinterSink& out, std::string_view text) {
  std::string line(text);
  line += control::kEndOfLine;
  out.Write(line);
}

void ValueLine(PrinterSink& out, std::string_view label, const std::string& value,
               std::string_view unit) {
  Line(out, std::string(label) + value);
  Line(out, unit);
}

// The value's text on the page: currents as multiples of FLA with the digits of its picture,
// delays right-aligned in its columns, the frequency as held.
std::string ValueText(const ProtectionSettings& s, const SettingRow& row) {
  return std::visit(
      ForEachKind{
          [&](const CurrentSetting& c) { return MultipleText(s.*c.field, row.columns); },
          [&](const DelaySetting& d) { return WholeText(s.*d.field, row.columns); },
          [&](const TextSetting& t) { return PrintableText(s.*t.field); },
      },
      row.value);
}

}  // namespace

void PrintSettingsPage(const PrintJob& job, PrinterSink& out) {
  const ProtectionSettings& s = job.settings;

  Line(out, "                      KALDERMONTEX ELECTRIC CORPORATION");
  Line(out, "                      ORVELAN-3X Custom Protection Curve");
  Line(out, "");
  Line(out, "");
  Line(out, "Parameter Settings");
  Line(out, "------------------");
  Line(out, "");
  for (const SettingRow& row : kSettingsTable)
    ValueLine(out, row.printedLabel, ValueText(s, row), row.printedUnit);
  if (job.printer == PrinterType::Ke) {
    Line(out, "");
    Line(out, "");
    Line(out, "  Full Load Motor Current: " + AmpsText(job.fullLoadAmps));
  }
  Line(out, "");
  Line(out, "");
  for (std::string_view note : kNotes) Line(out, note);
  Line(out, std::string(1, control::kFormFeed));
}

}  // namespace ovcurve
