#include "app/sheet_output.h"

#include "app/whole_file.h"
#include "platform/module/module_loader.h"
#include "sheet/pdf_canvas.h"
#include "sheet/svg_canvas.h"

namespace ovcurve {

namespace {

// The name of the output in messages.
std::string Shown(const std::string& out) { return out == "-" ? "the standard output" : out; }

ErrorOr<std::string> PngByModule(const SheetPage& page, const std::string& out,
                                 const std::string& what) {
  using Draw = bool (*)(const std::string*, const SheetExtent*, double, const SheetDrawing*,
                        std::string*, std::string*);
  auto entry = OpenModuleEntry("libovcurve_sheet.so", "ovcurve_draw_png_sheet", "sheet");
  if (!entry) return Failure("cannot draw " + what + ": " + entry.Reason());
  std::string bytes, problem;
  if (!reinterpret_cast<Draw>(*entry)(&out, &page.size, kSheetPngDpi, &page.draw, &bytes, &problem))
    return Failure(std::move(problem));
  return bytes;
}

}  // namespace

ErrorOr<void> WriteSheetOutput(const SheetPage& page, SheetFormat format, const std::string& out,
                               const std::string& what) {
  if (format == SheetFormat::Svg)
    return WriteOutput(out, SvgSheet(page.title, page.size, page.draw));
  auto drawn = format == SheetFormat::Pdf
                   ? PdfSheetBytes(Shown(out), page.title, page.size, page.draw)
                   : PngByModule(page, Shown(out), what);
  if (!drawn) return Failure(drawn.Reason());
  return WriteOutput(out, *drawn);
}

ErrorOr<void> WritePdfPagesOutput(const std::string& title, SheetExtent size,
                                  std::span<const SheetDrawing> pages, const std::string& out) {
  auto drawn = PdfPagesBytes(Shown(out), title, size, pages);
  if (!drawn) return Failure(drawn.Reason());
  return WriteOutput(out, *drawn);
}

}  // namespace ovcurve
