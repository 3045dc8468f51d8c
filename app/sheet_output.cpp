#include "app/sheet_output.h"

#include "app/whole_file.h"
#include "platform/module/module_loader.h"
#include "sheet/pdf_canvas.h"
#include "sheet/svg_canvas.h"

namespace ovcurve {

namespace {

ErrorOr<void> WritePngByModule(const SheetPage& page, const std::string& path,
                               const std::string& what) {
  using Write =
      bool (*)(const std::string*, const SheetExtent*, double, const SheetDrawing*, std::string*);
  auto entry = OpenModuleEntry("libovcurve_sheet.so", "ovcurve_write_png_sheet", "sheet");
  if (!entry) return Failure("cannot draw " + what + ": " + entry.Reason());
  std::string problem;
  if (!reinterpret_cast<Write>(*entry)(&path, &page.size, kSheetPngDpi, &page.draw, &problem))
    return Failure(std::move(problem));
  return {};
}

// The drawing names the file it was given; the user knows the output by its own name.
std::string InUsersNames(std::string why, const std::string& temporary, const std::string& out) {
  const std::string shown = out == "-" ? "the standard output" : out;
  for (auto at = why.find(temporary); at != std::string::npos;
       at = why.find(temporary, at + shown.size()))
    why.replace(at, temporary.size(), shown);
  return why;
}

}  // namespace

ErrorOr<void> WriteSheetOutput(const SheetPage& page, SheetFormat format, const std::string& out,
                               const std::string& what) {
  if (format == SheetFormat::Svg)
    return WriteOutput(out, SvgSheet(page.title, page.size, page.draw));
  const char* suffix = format == SheetFormat::Pdf ? ".pdf" : ".png";
  return WriteWholeOutput(out, suffix, [&](const std::string& temporary) -> ErrorOr<void> {
    auto drawn = format == SheetFormat::Pdf
                     ? WritePdfSheet(temporary, page.title, page.size, page.draw)
                     : WritePngByModule(page, temporary, what);
    if (drawn) return {};
    return Failure(InUsersNames(drawn.Reason(), temporary, out));
  });
}

ErrorOr<void> WritePdfPagesOutput(const std::string& title, SheetExtent size,
                                  std::span<const SheetDrawing> pages, const std::string& out) {
  return WriteWholeOutput(out, ".pdf", [&](const std::string& temporary) -> ErrorOr<void> {
    auto drawn = WritePdfPages(temporary, title, size, pages);
    if (drawn) return {};
    return Failure(InUsersNames(drawn.Reason(), temporary, out));
  });
}

}  // namespace ovcurve
