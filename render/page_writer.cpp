// What both page writers share, and the way to the PNG writer: the module libovcurve_png.so
// (render/png/), loaded when a PNG is asked for, so that no other run loads cairo and the
// libraries it pulls in.
#include "render/page_writer.h"

#include "platform/module/module_loader.h"
#include "render/path_parts.h"

namespace ovcurve {

std::string PngPagePath(const std::string& path, std::size_t index, std::size_t count) {
  if (count <= 1) return path;
  const PathParts parts = SplitExtension(path);
  return parts.stem + "-page-" + std::to_string(index + 1) + parts.extension;
}

std::unique_ptr<PngPages> OpenPngPages(const std::string& path, double dpi, std::string& problem) {
  using Open = PngPages* (*)(const std::string*, double);
  auto entry = OpenModuleEntry("libovcurve_png.so", "ovcurve_open_png_pages", "PNG");
  if (!entry) {
    problem = "cannot write " + path + ": " + OwnedModuleReason(entry.Error(), "PNG writer");
    return nullptr;
  }
  // The module stays loaded for the rest of the run: the writer's code lives there.
  return std::unique_ptr<PngPages>(reinterpret_cast<Open>(*entry)(&path, dpi));
}

bool WritePdf(const std::vector<Page>& pages, const std::string& path, std::string& problem,
              const std::string& title) {
  PdfPageWriter writer(path, title);
  for (const Page& page : pages)
    if (!writer.Add(page)) break;
  return writer.Finish(problem);
}

bool WritePngs(const std::vector<Page>& pages, const std::string& path, double dpi,
               std::vector<std::string>& written, std::string& problem) {
  std::unique_ptr<PngPages> writer = OpenPngPages(path, dpi, problem);
  if (!writer) return false;
  for (const Page& page : pages) {
    Page copy = page;
    if (!writer->Add(std::move(copy))) break;
  }
  return writer->Finish(written, problem);
}

}  // namespace ovcurve

// gcc tells of AddressSanitizer by a macro, clang by a feature test.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define OVCURVE_ADDRESS_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(OVCURVE_ADDRESS_SANITIZER)
// Fontconfig, under cairo's font selection (the review sheet), keeps its caches until the
// process ends; they are not leaks of ours.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }
#endif
