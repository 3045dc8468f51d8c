// The pages of a job held in memory, written by the page writers.
#include "render/page_writer.h"

namespace ovcurve {

ErrorOr<void> WritePdf(const std::vector<Page>& pages, const std::string& path,
                       const std::string& title) {
  PdfPageWriter writer(path, title);
  for (const Page& page : pages)
    if (!writer.Add(page)) break;
  return writer.Finish();
}

ErrorOr<std::vector<std::string>> WritePngs(const std::vector<Page>& pages, const std::string& path,
                                            double dpi, PngPagesOpener openPng) {
  auto writer = openPng(path, dpi);
  if (!writer) return Failure(writer.Reason());
  for (const Page& page : pages) {
    Page copy = page;
    if (!(*writer)->Add(std::move(copy))) break;
  }
  return (*writer)->Finish();
}

}  // namespace ovcurve
