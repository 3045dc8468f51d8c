// The three curve printouts and the settings page with any settings a file can bring, at
// any scale and full load current the print dialog accepts. Each must end as it is meant
// to: the dot-matrix printouts with a form feed, the LaserJet page with a printer reset,
// the settings page with a form feed and a line end; none may change the settings; and the
// virtual printer must understand the whole job, printout and settings page, as two sheets.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "curve/curve_model.h"
#include "curve/graph_geometry.h"
#include "fuzz/fuzz_settings.h"
#include "platform/program_end.h"
#include "print/printouts.h"
#include "render/printer_language.h"
#include "shell/error_trap.h"

namespace {

using namespace ovcurve;

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "printouts: %s\n", what.c_str());
  std::abort();
}

void ExpectEnd(const std::string& bytes, std::string_view end, const char* printout) {
  if (bytes.size() < end.size() || bytes.compare(bytes.size() - end.size(), end.size(), end) != 0)
    Fail(std::string(printout) + " does not end as it should");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 200) return -1;
  fuzz::FuzzBytes in(data, size);
  const std::uint8_t which = in.Byte();
  fuzz::FuzzProgram run(in.Mode());
  Program& p = run.p;
  InstallErrorTrap(p);
  p.settings = in.Settings();
  // What the print dialog can hand on: 0.75 to 1.75 inches per decade, 1.00 A to 1000.00 A.
  p.printScale = static_cast<float>(75 + in.Word() % 101) / 100.0f;
  p.fullLoadAmps = 100 + static_cast<std::int32_t>(
                             (static_cast<std::uint32_t>(in.Word()) << 8 | in.Byte()) % 99901);
  const ProtectionSettings settings = p.settings;
  // The screen's plot leaves the points the printouts start from.
  ComputeCurvePoints(p.settings, GraphTopTime(p.displayMode), p.curvePoints);

  try {
    const std::string& bytes = run.printer->Bytes();
    switch (which % 3) {
      case 0:
        p.printerType = "1";
        PrintEpsonCurve(p);
        ExpectEnd(bytes, "\x0c", "the Epson/IBM printout");
        break;
      case 1:
        p.printerType = "2";
        PrintLaserJetCurve(p);
        ExpectEnd(bytes, "\x1b" "E\r\n", "the LaserJet printout");
        break;
      default:
        p.printerType = "3";
        PrintKeCurve(p, p.fullLoadAmps);
        ExpectEnd(bytes, "\x0c", "the K&E printout");
        break;
    }
    const std::string printout = bytes;
    run.printer->Clear();
    PrintSettingsPage(p);
    ExpectEnd(run.printer->Bytes(), "\x0c\r\n", "the settings page");
    // A frequency read from a file is printed as it stands, control codes and all; the
    // printer is asked to understand only the jobs the program itself composes. Rendering
    // costs many times more than printing, so one input in sixteen (by its first byte) is.
    const bool render = which / 3 % 16 == 0;
    if (render && (p.settings.lineFrequency == "60" || p.settings.lineFrequency == "50")) {
      const PrintedJob job =
          InterpretPrinterStream(printout + run.printer->Bytes(),
                                 p.printerType == "2" ? PrinterLanguage::Pcl : PrinterLanguage::EscP);
      if (!job.problems.empty()) Fail("the printer did not understand: " + job.problems[0].what);
      if (job.pages.size() != 2) Fail(std::to_string(job.pages.size()) + " sheets, not 2");
    }
  } catch (const ProgramEnd& end) {
    Fail("the program ended: " + end.reason);
  }
  if (p.lastDeviceError != 0) Fail("a printer error with a printer that takes everything");
  if (!(p.settings == settings)) Fail("printing changed the settings");
  return 0;
}
