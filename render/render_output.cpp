#include "render/render_output.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <sstream>

#include "render/page_writer.h"
#include "render/printer_language.h"

namespace ovcurve {
namespace {

std::string Extension(const std::string& path) {
  const auto slash = path.find_last_of('/');
  const auto dot = path.find_last_of('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
  std::string ext = path.substr(dot + 1);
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

bool WriteRenderedJob(const PrintedJob& job, const std::string& path, double dpi,
                      std::vector<std::string>& written, std::string& problem) {
  switch (OutputFormatFor(path)) {
    case OutputFormat::Pdf:
      if (!WritePdf(job.pages, path, problem)) return false;
      written.push_back(path);
      return true;
    case OutputFormat::Png:
      return WritePngs(job.pages, path, dpi, written, problem);
    case OutputFormat::Unknown:
      break;
  }
  problem = "cannot tell the output format of " + path + " (give a name ending in .pdf or .png)";
  return false;
}

std::string PdfPathBeside(const std::string& jobPath) {
  const auto slash = jobPath.find_last_of('/');
  auto dot = jobPath.find_last_of('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
    dot = jobPath.size();
  const std::string ext = jobPath.substr(dot);
  const bool lower = std::any_of(ext.begin(), ext.end(),
                                 [](char c) { return std::islower(static_cast<unsigned char>(c)); });
  return jobPath.substr(0, dot) + (lower ? ".pdf" : ".PDF");
}

bool WritePdfBeside(const std::string& jobPath, std::vector<StreamProblem>& streamProblems,
                    std::string& problem) {
  std::ifstream in(jobPath, std::ios::binary);
  if (!in) {
    problem = "cannot read " + jobPath;
    return false;
  }
  std::string bytes;
  try {
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  } catch (const std::exception&) {
    problem = "cannot read " + jobPath;
    return false;
  }
  PrintedJob job = InterpretPrinterStream(bytes);
  streamProblems = job.problems;
  return WritePdf(job.pages, PdfPathBeside(jobPath), problem);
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
