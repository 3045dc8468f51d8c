// The page of settings and notes that follows every curve printout: plain text at the
// printer's own pitch, no printer commands.
#include <string>
#include <string_view>
#include <variant>

#include "print/printouts.h"
#include "print/value_text.h"
#include "state/settings_table.h"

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

void Line(Program& p, std::string_view text) {
  std::string line(text);
  line += "\r\n";
  p.io.PrinterWrite(line);
}

void ValueLine(Program& p, std::string_view label, const std::string& value,
               std::string_view unit) {
  Line(p, std::string(label) + value);
  Line(p, unit);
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

void PrintSettingsPage(Program& p) {
  const ProtectionSettings& s = p.settings;

  Line(p, "                      KALDERMONTEX ELECTRIC CORPORATION");
  Line(p, "                      ORVELAN-3X Custom Protection Curve");
  Line(p, "");
  Line(p, "");
  Line(p, "Parameter Settings");
  Line(p, "------------------");
  Line(p, "");
  for (const SettingRow& row : kSettingsTable)
    ValueLine(p, row.printedLabel, ValueText(s, row), row.printedUnit);
  if (p.printerType == "3") {
    Line(p, "");
    Line(p, "");
    Line(p, "  Full Load Motor Current: " + AmpsText(p.fullLoadAmps));
  }
  Line(p, "");
  Line(p, "");
  for (std::string_view note : kNotes) Line(p, note);
  Line(p, "\f");
}

}  // namespace ovcurve
