#pragma once
// Rendered printer output as files: the output format follows the file name's extension.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "render/byte_reader.h"
#include "render/page_model.h"
#include "render/page_writer.h"

namespace ovcurve {

enum class OutputFormat { Pdf, Png, Unknown };

// .pdf or .png, in any case.
OutputFormat OutputFormatFor(const std::string& path);

// What printing a stream to a file came to.
struct RenderResult {
  std::vector<StreamProblem> problems;  // in the stream
  std::size_t pages = 0;                // sheets the printer put out
  std::vector<std::string> written;     // files put in place
};

// Prints the stream read from `in` to `path` as it goes (PNG: one file per page, at `dpi`,
// or at each page's natural resolution when dpi is 0, by the writer `openPng` gives); the
// files are put in place only once all of them were written. What the stream held goes into
// `result` either way; the reason when the files could not be written. A PDF gets `title` as
// its title.
ErrorOr<void> RenderStream(ByteReader& in, std::optional<PrinterLanguage> language,
                           const std::string& path, double dpi, PngPagesOpener openPng,
                           RenderResult& result, const std::string& title = {});

// Writes the job's pages to `path` as RenderStream does, and gives the files written.
ErrorOr<std::vector<std::string>> WriteRenderedJob(const PrintedJob& job, const std::string& path,
                                                   double dpi, PngPagesOpener openPng);

// PRINT001.PRN -> PRINT001.PDF (print001.prn -> print001.pdf).
std::string PdfPathBeside(const std::string& jobPath);

// Renders a finished job file to the PDF beside it. The problems found in the stream replace
// what `streamProblems` held; the reason when nothing could be written.
ErrorOr<void> WritePdfBeside(const std::string& jobPath, std::vector<StreamProblem>& streamProblems,
                             const std::string& title = {});

// "ovcurve: NAME: what (N times)" lines, one per kind of problem.
std::vector<std::string> ProblemLines(const std::string& name,
                                      const std::vector<StreamProblem>& problems);

}  // namespace ovcurve
