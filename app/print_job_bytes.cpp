#include "app/print_job_bytes.h"

#include <memory>

#include "curve/curve_model.h"
#include "curve/graph_geometry.h"
#include "platform/headless/headless_machine.h"
#include "platform/host/disk_file_store.h"
#include "platform/memory_printer.h"
#include "print/printouts.h"
#include "shell/error_trap.h"
#include "shell/video_mode.h"
#include "state/program.h"

namespace ovcurve {

std::string PrintJobBytes(const ProtectionSettings& settings, const std::string& printerType,
                          float printScale, std::int32_t fullLoadAmps) {
  auto printer = std::make_unique<MemoryPrinter>();
  MemoryPrinter& bytes = *printer;
  HeadlessMachine machine({}, 9 * 3600.0, MakeDiskFileStore(), std::move(printer));
  Program p(machine);
  InstallErrorTrap(p);
  // The printouts read the curve points the screen's graph last stored.
  EnterScreenMode(p, ScreenMode::Vga);
  p.settings = settings;
  ComputeCurvePoints(p.settings, GraphTopTime(p.displayMode), p.curvePoints);
  p.printerType = printerType;
  p.printScale = printScale;
  p.fullLoadAmps = fullLoadAmps;
  p.io.PrinterWrite("\r\n");
  PrintCurveAndSettingsPage(p);
  p.io.EndPrintJob();
  return bytes.Bytes();
}

}  // namespace ovcurve
