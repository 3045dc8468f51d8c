// The page of settings and notes that follows every curve printout: plain text at the
// printer's own pitch, no printer commands.
#include <string>
#include <string_view>

#include "print/printouts.h"
#include "print/value_text.h"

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

}  // namespace

void PrintSettingsPage(Program& p) {
  const ProtectionSettings& s = p.settings;
  constexpr std::string_view kMultiple = "    (As a Multiple of FLA)";
  constexpr std::string_view kSeconds = "    (In Seconds)";

  Line(p, "                      KALDERMONTEX ELECTRIC CORPORATION");
  Line(p, "                      ORVELAN-3X Custom Protection Curve");
  Line(p, "");
  Line(p, "");
  Line(p, "Parameter Settings");
  Line(p, "------------------");
  Line(p, "");
  ValueLine(p, "  Instantaneous Overcurrent:  ", MultipleText(s.instOvercurrent, 4), kMultiple);
  ValueLine(p, "  IOC Start Delay:               ", WholeText(s.iocStartDelay, 2),
            "    (In Cycles)");
  ValueLine(p, "  Locked Rotor Current:       ", MultipleText(s.lockedRotorCurrent, 4),
            kMultiple);
  ValueLine(p, "  Ultimate Trip Current:       ", MultipleText(s.ultimateTripCurrent, 3),
            kMultiple);
  ValueLine(p, "  Cold Start Stall Time:         ", WholeText(s.coldStallTime, 2), kSeconds);
  ValueLine(p, "  AC Line Frequency:             ", PrintableText(s.lineFrequency),
            "    (In Hz)");
  ValueLine(p, "  Jam Trip Current:           ", MultipleText(s.jamTripCurrent, 4), kMultiple);
  ValueLine(p, "  Jam Start Delay:               ", WholeText(s.jamStartDelay, 2), kSeconds);
  ValueLine(p, "  Jam Run Delay:                ", WholeText(s.jamRunDelay, 3), kSeconds);
  ValueLine(p, "  Underload Trip Current:      ", MultipleText(s.underloadTripCurrent, 3),
            kMultiple);
  ValueLine(p, "  Underload Start Delay:        ", WholeText(s.underloadStartDelay, 3),
            kSeconds);
  ValueLine(p, "  Underload Run Delay:           ", WholeText(s.underloadRunDelay, 2), kSeconds);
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
