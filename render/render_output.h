#pragma once
// Rendered printer output as files: the output format follows the file name's extension.
#include <string>
#include <vector>

#include "render/page_model.h"

namespace ovcurve {

enum class OutputFormat { Pdf, Png, Unknown };

// .pdf or .png, in any case.
OutputFormat OutputFormatFor(const std::string& path);

// Writes the job's pages to `path` (PNG: one file per page, at `dpi`, or at each page's
// natural resolution when dpi is 0). The files written are added to `written`.
bool WriteRenderedJob(const PrintedJob& job, const std::string& path, double dpi,
                      std::vector<std::string>& written, std::string& problem);

// PRINT001.PRN -> PRINT001.PDF (print001.prn -> print001.pdf).
std::string PdfPathBeside(const std::string& jobPath);

// Renders a finished job file to the PDF beside it. Problems in the stream are added to
// `streamProblems`; returns false when nothing could be written.
bool WritePdfBeside(const std::string& jobPath, std::vector<StreamProblem>& streamProblems,
                    std::string& problem);

// "ovcurve: NAME: what (N times)" lines, one per kind of problem.
std::vector<std::string> ProblemLines(const std::string& name,
                                      const std::vector<StreamProblem>& problems);

}  // namespace ovcurve
