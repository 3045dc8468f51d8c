#include "print/printouts.h"

namespace ovcurve {

void PrintCurveAndSettingsPage(Program& p) {
  if (p.printerType == "1") PrintEpsonCurve(p);
  else if (p.printerType == "2") PrintLaserJetCurve(p);
  else PrintKeCurve(p, p.fullLoadAmps);
  PrintSettingsPage(p);
}

}  // namespace ovcurve
