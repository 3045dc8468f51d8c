#include "render/render_output.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <sstream>

#include "render/page_writer.h"
#include "render/path_parts.h"
#include "render/printer_language.h"
#include "render/printer_limits.h"

namespace ovcurve {
namespace {

std::string Extension(const std::string& path) {
  std::string ext = SplitExtension(path).extension;
  if (!ext.empty()) ext.erase(0, 1);
  for (auto& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return ext;
}

}  // namespace

OutputFormat OutputFormatFor(const std::string& path) {
  const std::string ext = Extension(path);
  if (ext == "pdf") return OutputFormat::Pdf;
  if (ext == "png") return OutputFormat::Png;
  return OutputFormat::Unknown;
}

namespace {

// Counts the sheets on their way to the writer.
class CountingSink final : public PageSink {
 public:
  explicit CountingSink(PageSink& to) : to_(to) {}
  bool Add(Page&& page) override {
    ++count;
    return to_.Add(std::move(page));
  }
  std::size_t count = 0;

 private:
  PageSink& to_;
};

Failure UnknownFormat(const std::string& path) {
  return Failure("cannot tell the output format of " + path +
                 " (give a name ending in .pdf or .png)");
}

ErrorOr<void> RenderPdf(ByteReader& in, std::optional<PrinterLanguage> language,
                        const std::string& path, RenderResult& result, const std::string& title) {
  PdfPageWriter writer(path, title);
  CountingSink sink(writer);
  result.problems = PrintStream(in, language, sink);
  result.pages = sink.count;
  if (!writer.Limit().empty()) result.problems.push_back({writer.Limit(), 1});
  if (auto finished = writer.Finish(); !finished) return finished;
  result.written.push_back(path);
  return {};
}

}  // namespace

ErrorOr<void> RenderStream(ByteReader& in, std::optional<PrinterLanguage> language,
                           const std::string& path, double dpi, PngPagesOpener openPng,
                           RenderResult& result, const std::string& title) {
  switch (OutputFormatFor(path)) {
    case OutputFormat::Pdf: return RenderPdf(in, language, path, result, title);
    case OutputFormat::Png: {
      auto writer = openPng(path, dpi);
      if (!writer) return Failure(writer.Reason());
      CountingSink sink(**writer);
      result.problems = PrintStream(in, language, sink);
      result.pages = sink.count;
      if (!(*writer)->Limit().empty()) result.problems.push_back({(*writer)->Limit(), 1});
      auto written = (*writer)->Finish();
      if (!written) return Failure(written.Reason());
      result.written = std::move(*written);
      return {};
    }
    case OutputFormat::Unknown: break;
  }
  return UnknownFormat(path);
}

ErrorOr<std::vector<std::string>> WriteRenderedJob(const PrintedJob& job, const std::string& path,
                                                   double dpi, PngPagesOpener openPng) {
  switch (OutputFormatFor(path)) {
    case OutputFormat::Pdf: {
      auto written = WritePdf(job.pages, path);
      if (!written) return Failure(written.Reason());
      return std::vector<std::string>{path};
    }
    case OutputFormat::Png: return WritePngs(job.pages, path, dpi, openPng);
    case OutputFormat::Unknown: break;
  }
  return UnknownFormat(path);
}

std::string PdfPathBeside(const std::string& jobPath) {
  const PathParts parts = SplitExtension(jobPath);
  const std::string& ext = parts.extension;
  const bool lower = std::any_of(
      ext.begin(), ext.end(), [](char c) { return std::islower(static_cast<unsigned char>(c)); });
  return parts.stem + (lower ? ".pdf" : ".PDF");
}

ErrorOr<void> WritePdfBeside(const std::string& jobPath, std::vector<StreamProblem>& streamProblems,
                             const std::string& title) {
  const int fd = ::open(jobPath.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return Failure("cannot read " + jobPath);
  ByteReader in(fd, kMaxInputBytes);
  RenderResult result;
  auto written = RenderPdf(in, std::nullopt, PdfPathBeside(jobPath), result, title);
  ::close(fd);
  streamProblems = result.problems;
  if (in.ReadError() != 0) return Failure("cannot read " + jobPath);
  return written;
}

std::vector<std::string> ProblemLines(const std::string& name,
                                      const std::vector<StreamProblem>& problems) {
  std::vector<std::string> lines;
  for (const auto& p : problems) {
    std::ostringstream line;
    line << "ovcurve: " << name << ": " << p.what;
    if (p.count > 1) line << " (" << p.count << " times)";
    lines.push_back(line.str());
  }
  return lines;
}

}  // namespace ovcurve
