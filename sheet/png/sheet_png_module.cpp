// The entry point of libovcurve_sheet.so, the module that draws sheets as PNG through cairo:
// a plain function and a string for the reason, which the program and the module, each with
// its own copy of the C++ runtime, share. The drawing itself stays the program's: the module
// calls it back with its canvas.
#include "sheet/png/png_canvas.h"

extern "C" __attribute__((visibility("default"))) bool ovcurve_draw_png_sheet(
    const std::string* path, const ovcurve::SheetExtent* size, double dpi,
    const ovcurve::SheetDrawing* draw, std::string* bytes, std::string* problem) {
  auto drawn = ovcurve::PngSheetBytes(*path, *size, dpi, *draw);
  if (!drawn) {
    *problem = drawn.Reason();
    return false;
  }
  *bytes = *std::move(drawn);
  return true;
}
