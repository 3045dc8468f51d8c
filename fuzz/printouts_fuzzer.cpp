// The three curve printouts and the settings page with any settings a file can bring, at
// any scale and full load current the print dialog accepts. Each must end as it is meant
// to: the dot-matrix printouts with a form feed, the LaserJet page with a printer reset,
// the settings page with a form feed and a line end; the composed job must be the two in
// turn; and the virtual printer must understand the whole job as two sheets.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzz/fuzz_settings.h"
#include "print/job_bytes.h"
#include "print/printouts.h"
#include "render/printer_language.h"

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
  // The screen mode byte of the inputs: a printout no longer depends on the screen, so the
  // byte is passed over and the corpus keeps its meaning.
  (void)in.Mode();
  PrintJob job;
  job.settings = in.Settings();
  // What the print dialog can hand on: 0.75 to 1.75 inches per decade, 1.00 A to 1000.00 A.
  job.scale = static_cast<float>(75 + in.Word() % 101) / 100.0f;
  job.fullLoadAmps = 100 + static_cast<std::int32_t>(
                               (static_cast<std::uint32_t>(in.Word()) << 8 | in.Byte()) % 99901);
  job.printer = which % 3 == 0   ? PrinterType::EpsonIbm
                : which % 3 == 1 ? PrinterType::LaserJet
                                 : PrinterType::Ke;

  ByteSink printout;
  switch (job.printer) {
    case PrinterType::EpsonIbm:
      PrintEpsonCurve(job, printout);
      ExpectEnd(printout.Bytes(), "\x0c", "the Epson/IBM printout");
      break;
    case PrinterType::LaserJet:
      PrintLaserJetCurve(job, printout);
      ExpectEnd(printout.Bytes(),
                "\x1b"
                "E\r\n",
                "the LaserJet printout");
      break;
    case PrinterType::Ke:
      PrintKeCurve(job, printout);
      ExpectEnd(printout.Bytes(), "\x0c", "the K&E printout");
      break;
  }
  ByteSink page;
  PrintSettingsPage(job, page);
  ExpectEnd(page.Bytes(), "\x0c\r\n", "the settings page");
  ByteSink composed;
  PrintCurveAndSettingsPage(job, composed);
  if (composed.Bytes() != printout.Bytes() + page.Bytes())
    Fail("the composed job is not the printout and then the settings page");
  // A frequency read from a file is printed as it stands, control codes and all; the
  // printer is asked to understand only the jobs the program itself composes. Rendering
  // costs many times more than printing, so one input in sixteen (by its first byte) is.
  const bool render = which / 3 % 16 == 0;
  if (render && (job.settings.lineFrequency == "60" || job.settings.lineFrequency == "50")) {
    const PrintedJob pages = InterpretPrinterStream(
        composed.Bytes(),
        job.printer == PrinterType::LaserJet ? PrinterLanguage::Pcl : PrinterLanguage::EscP);
    if (!pages.problems.empty()) Fail("the printer did not understand: " + pages.problems[0].what);
    if (pages.pages.size() != 2) Fail(std::to_string(pages.pages.size()) + " sheets, not 2");
  }
  return 0;
}
