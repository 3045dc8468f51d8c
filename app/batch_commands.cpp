#include "app/batch_commands.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/program_end.h"
#include "print/print_fields.h"
#include "print/printouts.h"
#include "app/print_job_bytes.h"
#include "platform/output_file/output_file.h"
#include "render/byte_reader.h"
#include "render/printer_language.h"
#include "render/printer_limits.h"
#include "render/render_output.h"
#include "settings_file/settings_record.h"

namespace ovcurve {
namespace {

constexpr int kUsage = 64;

const std::string kRenderUsage =
    "usage: ovcurve render IN.PRN -o OUT.pdf|OUT.png [--dpi N] [--language escp|pcl]\n"
    "  Prints a printer byte stream on virtual paper at true size. With several pages a PNG\n"
    "  name gets -page-N before its extension. The printer language is found by itself\n"
    "  unless --language names it; --dpi sets the PNG resolution (default: the printer's\n"
    "  own dots on whole pixels, 360 for dot-matrix and 300 for laser and text-only pages).\n"
    "  Limits: " + std::to_string(kMaxInputBytes >> 20) + " MiB of input, " +
    std::to_string(kMaxPages) + " pages, " + std::to_string(kMaxPngPixels / 1'000'000) +
    " million pixels of PNG pages, and per page\n  " +
    std::to_string(kMaxDotRunsPerPage / 1'000'000) +
    " million runs of dots painted (a run: up to 64 dots side by side in one dot row)\n"
    "  and " + std::to_string(kMaxCharactersPerPage) +
    " characters; a printout of the program is two pages far below them.\n"
    "  At a limit printing stops with a message, and the pages before it are written.\n";

int UsageError(const std::string& usage, const std::string& problem) {
  std::fprintf(stderr, "ovcurve: %s\n%s", problem.c_str(), usage.c_str());
  return kUsage;
}

bool ReadWholeFile(const std::string& path, std::string& bytes, std::string& problem) {
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) {
    problem = "cannot read " + path + ": it is a folder";
    return false;
  }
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
int RenderBytes(const std::string& name, ByteReader& in, const std::string& out, double dpi,
                std::optional<PrinterLanguage> language) {
  RenderResult result;
  const bool written = RenderStream(in, language, out, dpi, result);
  ReportProblems(name, result.problems);
  if (in.ReadError() != 0) {
    std::fprintf(stderr, "ovcurve: cannot read %s: %s\n", name.c_str(),
                 std::strerror(in.ReadError()));
    return 1;
  }
  if (result.pages == 0)
    std::fprintf(stderr, "ovcurve: %s: nothing was printed; writing one blank page\n",
                 name.c_str());
  if (!written) {
    std::fprintf(stderr, "ovcurve: %s\n", result.problem.c_str());
    return 1;
  }
  return 0;
}

// The input of `render`: a file, a device or a pipe, read as it is printed.
int OpenInput(const std::string& path, std::string& problem) {
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) {
    problem = "cannot read " + path + ": it is a folder";
    return -1;
  }
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) problem = "cannot read " + path + ": " + std::strerror(errno);
  return fd;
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
      std::fputs(kRenderUsage.c_str(), stdout);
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
  std::string problem;
  const int fd = OpenInput(in, problem);
  if (fd < 0) {
    std::fprintf(stderr, "ovcurve: %s\n", problem.c_str());
    return 1;
  }
  ByteReader input(fd, kMaxInputBytes);
  const int status = RenderBytes(in, input, out, dpi, language);
  ::close(fd);
  return status;
}

namespace {

const std::string kPrintUsage =
    "usage: ovcurve print SETTINGS.OV1 --printer epson|laserjet|ke [--scale 1.25]\n"
    "                     [--fla 25.50] -o OUT.prn|OUT.pdf|OUT.png [--dpi N]\n"
    "  Prints the settings file as the P command does (the check line, the curve printout,\n"
    "  the settings page) without a screen. --scale (inches per decade, 0.75 to 1.75,\n"
    "  default 1.25) is for the Epson/IBM and LaserJet printouts, --fla (the motor's full\n"
    "  load amps, 1.00 to 1000.00, default 1.00) for the K&E printout. A name ending in .pdf\n"
    "  or .png gets the rendered pages; any other name the printer's bytes.\n";

// A number with at most two decimals as a count of hundredths, as the print dialog's fields
// hold it; nothing for any other text.
std::optional<long long> ParseHundredths(const std::string& text) {
  long long whole = 0;
  std::size_t i = 0;
  int wholeDigits = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    if (++wholeDigits > 9) return std::nullopt;
    whole = whole * 10 + (text[i] - '0');
  }
  long long fraction = 0;
  int fractionDigits = 0;
  if (i < text.size() && text[i] == '.') {
    for (++i; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
      if (++fractionDigits > 2) return std::nullopt;
      fraction = fraction * 10 + (text[i] - '0');
    }
  }
  if (i != text.size() || wholeDigits + fractionDigits == 0) return std::nullopt;
  if (fractionDigits == 1) fraction *= 10;
  return whole * 100 + fraction;
}

struct PrintRequest {
  std::string settingsPath;
  std::string printerType;  // "1", "2" or "3"
  std::int32_t scaleEntry = 125;       // hundredths of an inch per decade
  std::int32_t fullLoadAmps = 100;     // hundredths of an ampere
  std::string out;
  double dpi = 0;
};

}  // namespace

int RunPrintCommand(int argc, char** argv) {
  PrintRequest r;
  bool scaleGiven = false, flaGiven = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    std::string v;
    auto value = [&]() {
      if (i + 1 >= argc) return false;
      v = argv[++i];
      return true;
    };
    if (arg == "-h" || arg == "--help") {
      std::fputs(kPrintUsage.c_str(), stdout);
      return 0;
    } else if (arg == "--printer") {
      if (!value()) return UsageError(kPrintUsage, "--printer needs epson, laserjet or ke");
      if (v == "epson" || v == "ibm" || v == "1") r.printerType = "1";
      else if (v == "laserjet" || v == "2") r.printerType = "2";
      else if (v == "ke" || v == "3") r.printerType = "3";
      else return UsageError(kPrintUsage, "--printer takes epson, laserjet or ke, not " + v);
    } else if (arg == "--scale") {
      if (!value()) return UsageError(kPrintUsage, "--scale needs a number");
      const auto n = ParseHundredths(v);
      if (!n || *n < kScaleField.low || *n > kScaleField.high)
        return UsageError(kPrintUsage,
                          "--scale takes 0.75 to 1.75 inches per decade, not " + v);
      r.scaleEntry = static_cast<std::int32_t>(*n);
      scaleGiven = true;
    } else if (arg == "--fla") {
      if (!value()) return UsageError(kPrintUsage, "--fla needs a number");
      const auto n = ParseHundredths(v);
      if (!n || *n < kFullLoadAmpsField.low || *n > kFullLoadAmpsField.high)
        return UsageError(kPrintUsage, "--fla takes 1.00 to 1000.00 amperes, not " + v);
      r.fullLoadAmps = static_cast<std::int32_t>(*n);
      flaGiven = true;
    } else if (arg == "-o" || arg == "--output") {
      if (!value()) return UsageError(kPrintUsage, "-o needs a file name");
      r.out = v;
    } else if (arg == "--dpi") {
      if (!value()) return UsageError(kPrintUsage, "--dpi needs a number");
      const auto d = ParseDpi(v);
      if (!d) return UsageError(kPrintUsage, "--dpi takes 10 to 1200, not " + v);
      r.dpi = *d;
    } else if (!arg.empty() && arg[0] == '-') {
      return UsageError(kPrintUsage, "unknown option " + arg);
    } else if (r.settingsPath.empty()) {
      r.settingsPath = arg;
    } else {
      return UsageError(kPrintUsage, "more than one settings file: " + arg);
    }
  }
  if (r.settingsPath.empty()) return UsageError(kPrintUsage, "no settings file");
  if (r.printerType.empty()) return UsageError(kPrintUsage, "no --printer (epson, laserjet or ke)");
  if (r.out.empty()) return UsageError(kPrintUsage, "no output file (-o OUT.prn, .pdf or .png)");
  if (scaleGiven && r.printerType == "3")
    return UsageError(kPrintUsage, "--scale is for the epson and laserjet printouts; the K&E "
                                   "printout has its own fixed scale");
  if (flaGiven && r.printerType != "3")
    return UsageError(kPrintUsage, "--fla is for the ke printout only");

  // The program's own file names leave the extension out, and so may its users here.
  if (!std::filesystem::exists(r.settingsPath) &&
      std::filesystem::path(r.settingsPath).extension().empty() &&
      std::filesystem::exists(r.settingsPath + ".OV1")) {
    r.settingsPath += ".OV1";
  }
  std::string bytes, problem;
  if (!ReadWholeFile(r.settingsPath, bytes, problem)) {
    std::fprintf(stderr, "ovcurve: %s\n", problem.c_str());
    return 1;
  }
  const auto settings = DecodeSettingsFile(bytes);
  if (!settings) {
    std::fprintf(stderr,
                 "ovcurve: %s: not a settings file the program can load (it needs %d bytes of "
                 "settings fields, each a value its setting can hold); nothing was printed\n",
                 r.settingsPath.c_str(), kSettingsFileBytes);
    return 1;
  }
  std::string job;
  try {
    job = PrintJobBytes(*settings, r.printerType, static_cast<float>(r.scaleEntry) / 100,
                        r.fullLoadAmps);
  } catch (const ProgramEnd& end) {
    std::fprintf(stderr, "ovcurve: %s: the printout failed (%s); nothing was written\n",
                 r.settingsPath.c_str(), end.reason.c_str());
    return 1;
  }
  if (OutputFormatFor(r.out) == OutputFormat::Unknown) {
    if (!WriteWholeFile(r.out, job, problem)) {
      std::fprintf(stderr, "ovcurve: %s\n", problem.c_str());
      return 1;
    }
    return 0;
  }
  ByteReader input(job);
  return RenderBytes(r.settingsPath, input, r.out, r.dpi, std::nullopt);
}

}  // namespace ovcurve
