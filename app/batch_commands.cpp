#include "app/batch_commands.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "render/printer_language.h"
#include "render/render_output.h"

namespace ovcurve {
namespace {

constexpr int kUsage = 64;

const char kRenderUsage[] =
    "usage: ovcurve render IN.PRN -o OUT.pdf|OUT.png [--dpi N] [--language escp|pcl]\n"
    "  Prints a printer byte stream on virtual paper at true size. With several pages a PNG\n"
    "  name gets -page-N before its extension. The printer language is found by itself\n"
    "  unless --language names it; --dpi sets the PNG resolution (default: the printer's\n"
    "  own dots on whole pixels, 360 for dot-matrix and 300 for laser pages).\n";

int UsageError(const char* usage, const std::string& problem) {
  std::fprintf(stderr, "ovcurve: %s\n%s", problem.c_str(), usage);
  return kUsage;
}

bool ReadWholeFile(const std::string& path, std::string& bytes, std::string& problem) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    problem = "cannot read " + path + ": " + std::strerror(errno);
    return false;
  }
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (in.bad()) {
    problem = "cannot read " + path;
    return false;
  }
  return true;
}

std::optional<double> ParseDpi(const std::string& text) {
  char* end = nullptr;
  const double v = std::strtod(text.c_str(), &end);
  if (end == text.c_str() || *end != '\0' || !(v >= 10 && v <= 1200)) return std::nullopt;
  return v;
}

void ReportProblems(const std::string& name, const std::vector<StreamProblem>& problems) {
  for (const auto& line : ProblemLines(name, problems)) std::fprintf(stderr, "%s\n", line.c_str());
}

// Renders the stream to `out`; 0 when the file (or files) were written.
int RenderBytes(const std::string& name, const std::string& bytes, const std::string& out,
                double dpi, std::optional<PrinterLanguage> language) {
  const PrintedJob job = InterpretPrinterStream(bytes, language);
  ReportProblems(name, job.problems);
  if (job.pages.empty())
    std::fprintf(stderr, "ovcurve: %s: nothing was printed; writing one blank page\n",
                 name.c_str());
  std::vector<std::string> written;
  std::string problem;
  if (!WriteRenderedJob(job, out, dpi, written, problem)) {
    std::fprintf(stderr, "ovcurve: %s\n", problem.c_str());
    return 1;
  }
  return 0;
}

}  // namespace

int RunRenderCommand(int argc, char** argv) {
  std::string in, out;
  double dpi = 0;
  std::optional<PrinterLanguage> language;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    auto value = [&](std::string& into) {
      if (i + 1 >= argc) return false;
      into = argv[++i];
      return true;
    };
    std::string v;
    if (arg == "-h" || arg == "--help") {
      std::fputs(kRenderUsage, stdout);
      return 0;
    } else if (arg == "-o" || arg == "--output") {
      if (!value(out)) return UsageError(kRenderUsage, "-o needs a file name");
    } else if (arg == "--dpi") {
      if (!value(v)) return UsageError(kRenderUsage, "--dpi needs a number");
      const auto d = ParseDpi(v);
      if (!d) return UsageError(kRenderUsage, "--dpi takes 10 to 1200, not " + v);
      dpi = *d;
    } else if (arg == "--language") {
      if (!value(v)) return UsageError(kRenderUsage, "--language needs escp or pcl");
      if (v == "escp" || v == "epson") language = PrinterLanguage::EscP;
      else if (v == "pcl" || v == "laserjet") language = PrinterLanguage::Pcl;
      else return UsageError(kRenderUsage, "--language takes escp or pcl, not " + v);
    } else if (!arg.empty() && arg[0] == '-' && arg != "-") {
      return UsageError(kRenderUsage, "unknown option " + arg);
    } else if (in.empty()) {
      in = arg;
    } else {
      return UsageError(kRenderUsage, "more than one input file: " + arg);
    }
  }
  if (in.empty()) return UsageError(kRenderUsage, "no input file");
  if (out.empty()) return UsageError(kRenderUsage, "no output file (-o OUT.pdf or -o OUT.png)");
  if (OutputFormatFor(out) == OutputFormat::Unknown)
    return UsageError(kRenderUsage, "the output name must end in .pdf or .png: " + out);
  std::string bytes, problem;
  if (!ReadWholeFile(in, bytes, problem)) {
    std::fprintf(stderr, "ovcurve: %s\n", problem.c_str());
    return 1;
  }
  return RenderBytes(in, bytes, out, dpi, language);
}

int RunPrintCommand(int, char**) {
  std::fprintf(stderr, "ovcurve: print is not available in this build\n");
  return kUsage;
}

}  // namespace ovcurve
