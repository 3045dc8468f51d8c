#pragma once
// Pages to PDF and PNG through cairo, at true physical size: an inch of the page model is an
// inch of the PDF page, and `dpi` pixels of a PNG. The writers take the sheets one by one as
// the printer puts them out, and put their files in place only when all of it was written.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/output_file/output_file.h"
#include "render/page_list.h"
#include "render/page_model.h"

namespace ovcurve {

// One PDF with a page per sheet, each at its own size; a job of no sheets is one blank page.
class PdfPageWriter final : public PageSink {
 public:
  explicit PdfPageWriter(std::string path);
  ~PdfPageWriter() override;
  bool Add(Page&& page) override;
  // Finishes the PDF and puts it in place; false (with the reason) when it could not be.
  bool Finish(std::string& problem);

 private:
  struct Cairo;
  std::string path_;
  OutputFile file_;
  std::unique_ptr<Cairo> cairo_;
  bool failed_ = false;
  std::string problem_;
};

// One PNG per sheet; with several sheets "-page-N" goes before the extension. `dpi` 0 takes
// each sheet's natural resolution.
class PngPageWriter final : public PageSink {
 public:
  PngPageWriter(std::string path, double dpi) : path_(std::move(path)), dpi_(dpi) {}
  bool Add(Page&& page) override;
  // Puts every file in place; the names written are added to `written`.
  bool Finish(std::vector<std::string>& written, std::string& problem);
  // Why the sheets stopped being taken before the printer ended, if a bound was reached.
  const std::string& Limit() const { return limit_; }

 private:
  std::string path_;
  double dpi_;
  std::uint64_t pixels_ = 0;
  std::string limit_;
  std::vector<std::unique_ptr<OutputFile>> files_;
  bool failed_ = false;
  std::string problem_;
  // The last blank sheet's file, which every blank sheet of its size repeats.
  int blankWidth_ = 0, blankHeight_ = 0;
  std::string blankPng_;
};

// The same for pages in memory.
bool WritePdf(const std::vector<Page>& pages, const std::string& path, std::string& problem);
bool WritePngs(const std::vector<Page>& pages, const std::string& path, double dpi,
               std::vector<std::string>& written, std::string& problem);

// Page `index` (0-based, for the messages) as a PNG at `dpi`, onto the end of `png`, or
// handed to `write` as it is made.
bool EncodePng(const Page& page, std::size_t index, double dpi, std::string& png,
               std::string& problem);
bool EncodePng(const Page& page, std::size_t index, double dpi,
               bool (*write)(void* closure, const unsigned char* data, std::size_t size),
               void* closure, std::string& problem);

// The file name of page `index` (0-based) of `count` pages.
std::string PngPagePath(const std::string& path, std::size_t index, std::size_t count);

// A resolution at which every dot of the page falls on whole pixels (for example 360 for
// dot-matrix pages, 300 for 150-dpi laser pages), at most 600.
double NaturalDpi(const Page& page);

}  // namespace ovcurve
