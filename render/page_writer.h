#pragma once
// Pages to PDF (libhpdf) and PNG (cairo, in the module libovcurve_png.so), at true physical
// size: an inch of the page model is an inch of the PDF page, and `dpi` pixels of a PNG. The
// writers take the sheets one by one as the printer puts them out, and put their files in
// place only when all of it was written.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "errors/error_or.h"
#include "platform/output_file/output_file.h"
#include "render/page_list.h"
#include "render/page_model.h"
#include "render/printer_limits.h"

namespace ovcurve {

// One PDF with a page per sheet, each at its own size; a job of no sheets is one blank page.
class PdfPageWriter final : public PageSink {
 public:
  // `title` goes into the PDF's document information (what a viewer shows); none if empty.
  // The pages' compressed content (dots and text) is bounded by `contentBytes` for the whole
  // document: the pages after the bound are refused, and Limit() says so.
  explicit PdfPageWriter(std::string path, std::string title = {},
                         std::uint64_t contentBytes = kMaxPdfContentBytes);
  ~PdfPageWriter() override;
  bool Add(Page&& page) override;
  // The same for a sheet the caller keeps.
  bool Add(const Page& page);
  // Finishes the PDF and puts it in place, or tells why it could not be.
  ErrorOr<void> Finish();
  // Why the sheets stopped being taken before the printer ended, if a bound was reached.
  const std::string& Limit() const { return limit_; }

 private:
  struct Document;
  bool Fail(const std::string& problem);
  std::string path_;
  std::string title_;
  std::uint64_t contentBytes_;
  std::string limit_;
  OutputFile file_;
  std::unique_ptr<Document> pdf_;
  bool failed_ = false;
  std::string problem_;
};

// One PNG per sheet; with several sheets "-page-N" goes before the extension.
class PngPages : public PageSink {
 public:
  // Puts every file in place and gives their names, or tells why it could not.
  virtual ErrorOr<std::vector<std::string>> Finish() = 0;
  // Why the sheets stopped being taken before the printer ended, if a bound was reached.
  virtual const std::string& Limit() const = 0;
};

// How a PNG writer for `path` at `dpi` (0 takes each sheet's natural resolution) is had: the
// program loads it from the module libovcurve_png.so (app/png_writer_loader.h), since loading
// a module is the machine's work and this floor sees none of it. The reason when it cannot be
// had.
using PngPagesOpener = ErrorOr<std::unique_ptr<PngPages>> (*)(const std::string& path, double dpi);

// The same for pages in memory; the PNGs give the names of the files written.
ErrorOr<void> WritePdf(const std::vector<Page>& pages, const std::string& path,
                       const std::string& title = {});
ErrorOr<std::vector<std::string>> WritePngs(const std::vector<Page>& pages, const std::string& path,
                                            double dpi, PngPagesOpener openPng);

}  // namespace ovcurve
