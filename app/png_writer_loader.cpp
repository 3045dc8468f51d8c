#include "app/png_writer_loader.h"

#include "platform/module/module_loader.h"

namespace ovcurve {

ErrorOr<std::unique_ptr<PngPages>> OpenPngPages(const std::string& path, double dpi) {
  using Open = PngPages* (*)(const std::string*, double);
  auto entry = OpenModuleEntry("libovcurve_png.so", "ovcurve_open_png_pages", "PNG");
  if (!entry)
    return Failure("cannot write " + path + ": " + OwnedModuleReason(entry.Error(), "PNG writer"));
  // The module stays loaded for the rest of the run: the writer's code lives there.
  return std::unique_ptr<PngPages>(reinterpret_cast<Open>(*entry)(&path, dpi));
}

}  // namespace ovcurve
