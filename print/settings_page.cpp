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

void Line(PrinterSink& out, std::string_view text) {
  std::string line(text);
  line += "\r\n";
  out.Write(line);
}

void ValueLine(PrinterSink& out, std::string_view label, const std::string& value,
               std::string_view unit) {
  Line(out, std::string(label) + value);
  Line(out, unit);
}

}  // namespace

void PrintSettingsPage(const PrintJob& job, PrinterSink& out) {
  const ProtectionSettings& s = job.settings;
  constexpr std::string_view kMultiple = "    (As a Multiple of FLA)";
  constexpr std::string_view kSeconds = "    (In Seconds)";

  Line(out, "                      KALDERMONTEX ELECTRIC CORPORATION");
  Line(out, "                      ORVELAN-3X Custom Protection Curve");
  Line(out, "");
  Line(out, "");
  Line(out, "Parameter Settings");
  Line(out, "------------------");
  Line(out, "");
  ValueLine(out, "  Instantaneous Overcurrent:  ", MultipleText(s.instOvercurrent, 4), kMultiple);
  ValueLine(out, "  IOC Start Delay:               ", WholeText(s.iocStartDelay, 2),
            "    (In Cycles)");
  ValueLine(out, "  Locked Rotor Current:       ", MultipleText(s.lockedRotorCurrent, 4),
            kMultiple);
  ValueLine(out, "  Ultimate Trip Current:       ", MultipleText(s.ultimateTripCurrent, 3),
            kMultiple);
  ValueLine(out, "  Cold Start Stall Time:         ", WholeText(s.coldStallTime, 2), kSeconds);
  ValueLine(out, "  AC Line Frequency:             ", PrintableText(s.lineFrequency),
            "    (In Hz)");
  ValueLine(out, "  Jam Trip Current:           ", MultipleText(s.jamTripCurrent, 4), kMultiple);
  ValueLine(out, "  Jam Start Delay:               ", WholeText(s.jamStartDelay, 2), kSeconds);
  ValueLine(out, "  Jam Run Delay:                ", WholeText(s.jamRunDelay, 3), kSeconds);
  ValueLine(out, "  Underload Trip Current:      ", MultipleText(s.underloadTripCurrent, 3),
            kMultiple);
  ValueLine(out, "  Underload Start Delay:        ", WholeText(s.underloadStartDelay, 3),
            kSeconds);
  ValueLine(out, "  Underload Run Delay:           ", WholeText(s.underloadRunDelay, 2), kSeconds);
  if (job.printer == PrinterType::Ke) {
    Line(out, "");
    Line(out, "");
    Line(out, "  Full Load Motor Current: " + AmpsText(job.fullLoadAmps));
  }
  Line(out, "");
  Line(out, "");
  for (std::string_view note : kNotes) Line(out, note);
  Line(out, "\f");
}

}  // namespace ovcurve
