// The pages of a job held in memory, written by the page writers.
#include "render/page_writer.h"

namespace ovcurve {

bool WritePdf(const std::vector<Page>& pages, const std::string& path, std::string& problem,
              const std::string& title) {
  PdfPageWriter writer(path, title);
  for (const Page& page : pages)
    if (!writer.Add(page)) break;
  return writer.Finish(problem);
}

bool WritePngs(const std::vector<Page>& pages, const std::string& path, double dpi,
               PngPagesOpener openPng, std::vector<std::string>& written, std::string& problem) {
  std::unique_ptr<PngPages> writer = openPng(path, dpi, problem);
  if (!writer) return false;
  for (const Page& page : pages) {
    Page copy = page;
    if (!writer->Add(std::move(copy))) break;
  }
  return writer->Finish(written, problem);
}

}  // namespace ovcurve
