#include "app/batch_commands.h"

#include <fcntl.h>
#include <strings.h>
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

#include "app/argument_cursor.h"
#include "app/bounded_input.h"
#include "app/job_pdf.h"
#include "app/options.h"
#include "app/png_writer_loader.h"
#include "app/whole_file.h"
#include "platform/error_numbers.h"
#include "platform/file_store.h"
#include "platform/host/cups_printer.h"
#include "platform/host/disk_file_store.h"
#include "platform/output_file/output_file.h"
#include "platform/program_end.h"
#include "print/job_bytes.h"
#include "render/byte_reader.h"
#include "render/printer_language.h"
#include "render/printer_limits.h"
#include "render/render_output.h"
#include "settings_file/settings_record.h"
#include "shell/print_fields.h"

namespace ovcurve {
namespace {

const std::string kRenderUsage =
    "usage: ovcurve render IN.PRN|- -o OUT.pdf|OUT.png|- [--dpi N] [--language escp|pcl]\n"
    "  Prints a printer byte stream on virtual paper at true size. With several pages a PNG\n"
    "  name gets -page-N before its extension. The printer language is found by itself\n"
    "  unless --language names it; --dpi sets the PNG resolution (default: the printer's\n"
    "  own dots on whole pixels, 360 for dot-matrix and 300 for laser and text-only pages).\n"
    "  Limits: " +
    std::to_string(kMaxInputBytes >> 20) + " MiB of input, " + std::to_string(kMaxPages) +
    " pages, " + std::to_string(kMaxPngPixels / 1'000'000) +
    " million pixels of PNG pages, and per page\n  " +
    std::to_string(kMaxDotRunsPerPage / 1'000'000) +
    " million runs of dots painted (a run: up to 64 dots side by side in one dot row)\n"
    "  and " +
    std::to_string(kMaxCharactersPerPage) +
    " characters; a printout of the program is two pages far below them.\n"
    "  At a limit printing stops with a message, and the pages before it are written.\n"
    "  - reads the stream from the standard input; -o - writes the PDF to the standard\n"
    "  output. Exit status 0 when the pages were written, 1 when not, 64 for a bad command\n"
    "  line.\n";

}  // namespace

int UsageError(const std::string& usage, const std::string& problem) {
  std::fprintf(stderr, "ovcurve: %s\n%s", problem.c_str(), usage.c_str());
  return kUsageStatus;
}

namespace {

std::optional<double> ParseDpi(const std::string& text) {
  char* end = nullptr;
  const double v = std::strtod(text.c_str(), &end);
  if (end == text.c_str() || *end != '\0' || !(v >= 10 && v <= 1200)) return std::nullopt;
  return v;
}

void ReportProblems(const std::string& name, const std::vector<StreamProblem>& problems) {
  for (const auto& line : ProblemLines(name, problems)) std::fprintf(stderr, "%s\n", line.c_str());
}

// Renders the stream to `out` (a PDF titled `title`); 0 when the file (or files) were
// written.
int RenderBytes(const std::string& name, ByteReader& in, const std::string& out, double dpi,
                std::optional<PrinterLanguage> language, const std::string& title) {
  RenderResult result;
  std::string problem;
  bool written = false;
  if (out == "-") {
    written = WriteWholeOutput(
        out, ".pdf",
        [&](const std::string& file, std::string& why) {
          auto done = RenderStream(in, language, file, dpi, OpenPngPages, result, title);
          if (!done) why = done.Reason();
          return done.HasValue();
        },
        problem);
  } else {
    auto done = RenderStream(in, language, out, dpi, OpenPngPages, result, title);
    if (!done) problem = done.Reason();
    written = done.HasValue();
  }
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
    std::fprintf(stderr, "ovcurve: %s\n", problem.c_str());
    return 1;
  }
  // A PNG name of several pages is not the name of any file written: say which ones are.
  if (result.written.size() > 1) {
    std::string files;
    for (const std::string& file : result.written) files += (files.empty() ? "" : ", ") + file;
    std::fprintf(stderr, "ovcurve: %zu pages: %s\n", result.written.size(), files.c_str());
  }
  return 0;
}

// The input of `render`: a file, a device or a pipe, read as it is printed.
int OpenInput(const std::string& path, std::string& problem) {
  if (path == "-") return STDIN_FILENO;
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
  ArgumentCursor words(argc, argv);
  while (words.Next()) {
    const std::string arg = words.Word();
    std::string v;
    auto value = [&](std::string& into) {
      auto given = words.Value();
      if (given) into = std::move(*given);
      return given.has_value();
    };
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
      if (v == "escp" || v == "epson")
        language = PrinterLanguage::EscP;
      else if (v == "pcl" || v == "laserjet")
        language = PrinterLanguage::Pcl;
      else
        return UsageError(kRenderUsage, "--language takes escp or pcl, not " + v);
    } else if (words.IsOption()) {
      return UsageError(kRenderUsage, "unknown option " + arg);
    } else if (in.empty()) {
      in = arg;
    } else {
      return UsageError(kRenderUsage, "more than one input file: " + arg);
    }
    if (words.HasUnusedValue()) return UsageError(kRenderUsage, arg + " takes no value");
  }
  if (in.empty()) return UsageError(kRenderUsage, "no input file");
  if (out.empty()) return UsageError(kRenderUsage, "no output file (-o OUT.pdf or -o OUT.png)");
  if (out != "-" && OutputFormatFor(out) == OutputFormat::Unknown)
    return UsageError(kRenderUsage, "the output name must end in .pdf or .png: " + out);
  std::string problem;
  const int fd = OpenInput(in, problem);
  if (fd < 0) {
    std::fprintf(stderr, "ovcurve: %s\n", problem.c_str());
    return 1;
  }
  ByteReader input(fd, kMaxInputBytes);
  const std::string name = in == "-" ? "the standard input" : in;
  const int status =
      RenderBytes(name, input, out, dpi, language, std::filesystem::path(in).filename().string());
  if (fd != STDIN_FILENO) ::close(fd);
  return status;
}

namespace {

const std::string kPrintUsage =
    "usage: ovcurve print SETTINGS.OV1 --printer epson|laserjet|ke [--scale 1.25]\n"
    "                     [--fla 25.50] -o OUT.prn|OUT.pdf|OUT.png|- [--dpi N]\n"
    "                     [--cups [QUEUE]]\n"
    "  Prints the settings file as the P command does (the check line, the curve printout,\n"
    "  the settings page) without a screen. --scale (inches per decade, 0.75 to 1.75,\n"
    "  default 1.25) is for the Epson/IBM and LaserJet printouts, --fla (the motor's full\n"
    "  load amps, 1.00 to 1000.00, default 1.00) for the K&E printout. A name ending in .pdf\n"
    "  or .png gets the rendered pages; any other name the printer's bytes, and -o - writes\n"
    "  them to the standard output. --cups sends the job's pages at true size to a CUPS\n"
    "  queue (the default queue without QUEUE), beside or instead of -o. Exit status 0 when\n"
    "  the job was written, 1 when not, 64 for a bad command line.\n";

// A number with at most two decimals as a count of hundredths, as the print dialog's fields
// hold it, within the field's range; otherwise the words for the usage error.
std::optional<std::int32_t> ParseEntry(const std::string& text, const PrintField& field,
                                       const std::string& option, const std::string& range,
                                       std::string& problem) {
  const std::string refused = option + " takes " + range + ", not " + text;
  const auto fail = [&](const std::string& why) {
    problem = why;
    return std::nullopt;
  };
  long long whole = 0;
  std::size_t i = 0;
  int wholeDigits = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    if (++wholeDigits > 9) return fail(refused);
    whole = whole * 10 + (text[i] - '0');
  }
  long long fraction = 0;
  int fractionDigits = 0;
  if (i < text.size() && text[i] == '.') {
    for (++i; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
      fraction = fraction * 10 + (text[i] - '0');
      // The dialog's field holds hundredths; a finer figure would be silently cut.
      if (++fractionDigits > 2)
        return fail(option + " takes at most two decimals (" + range + "), not " + text);
    }
  }
  if (i != text.size() || wholeDigits + fractionDigits == 0) return fail(refused);
  if (fractionDigits == 1) fraction *= 10;
  const long long hundredths = whole * 100 + fraction;
  if (!InRange(field, hundredths)) return fail(refused);
  return static_cast<std::int32_t>(hundredths);
}

struct PrintRequest {
  std::string settingsPath;
  std::optional<PrinterType> printer;
  std::int32_t scaleEntry = 125;    // hundredths of an inch per decade
  std::int32_t fullLoadAmps = 100;  // hundredths of an ampere
  std::string out;
  double dpi = 0;
  std::optional<std::string> cupsQueue;  // empty: the default queue
};

bool EndsWithOv1(const std::string& name) {
  return name.size() >= 4 && strcasecmp(name.c_str() + name.size() - 4, ".OV1") == 0;
}

// The job submitted to a CUPS queue as its PDF, as the program's P command does with
// --printer cups. The queue says why it refused on standard error.
int SubmitToCups(const std::string& queue, const std::string& title, const std::string& job) {
  auto printer = MakeCupsPrinter(queue, WriteJobPdf);
  printer->NameJob(title);
  const int written = printer->Write(job);
  const int ended = printer->EndJob();
  return written == 0 && ended == 0 ? 0 : 1;
}

// Reads a settings file as the L command does, through the file service: a regular file,
// found by a case-blind match of its name, and no more of it than the format holds. A name
// without an extension gets the program's own. 0 or the run-time error number, with the file
// service's words for it in `words`.
int ReadSettingsFile(std::string& path, std::string& bytes, std::string& words) {
  const std::size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
  const std::string name = path.substr(folder.size());
  const auto files = MakeDiskFileStore(folder);
  int e = files->Open(name, FilePurpose::ReadSequential);
  if (e == error::kFileNotFound && name.find('.') == std::string::npos &&
      files->Open(name + ".OV1", FilePurpose::ReadSequential) == 0) {
    path += ".OV1";
    e = 0;
  }
  if (e == 0) e = files->ReadAt(1, kSettingsFileBytes, bytes);
  if (const int closed = files->Close(); e == 0) e = closed;
  if (e != 0) words = files->LastProblem();
  return e;
}

}  // namespace

std::optional<ProtectionSettings> ReadSettingsArgument(std::string& path, std::string& problem,
                                                       bool& unreadable) {
  std::string bytes, words;
  if (const int e = ReadSettingsFile(path, bytes, words)) {
    unreadable = true;
    problem =
        "cannot read " + path + ": " +
        (words.empty() ? error::Condition(e) + (" (error " + std::to_string(e) + ")") : words);
    return std::nullopt;
  }
  unreadable = false;
  auto settings = DecodeSettingsFile(bytes);
  if (!settings) {
    problem = path + ": not a settings file the program can load: " + settings.Reason();
    return std::nullopt;
  }
  return *settings;
}

int RunPrintCommand(int argc, char** argv) {
  PrintRequest r;
  bool scaleGiven = false, flaGiven = false;
  ArgumentCursor words(argc, argv);
  while (words.Next()) {
    const std::string arg = words.Word();
    std::string v;
    auto value = [&]() {
      auto given = words.Value();
      if (given) v = std::move(*given);
      return given.has_value();
    };
    if (arg == "-h" || arg == "--help") {
      std::fputs(kPrintUsage.c_str(), stdout);
      return 0;
    } else if (arg == "--printer") {
      if (!value()) return UsageError(kPrintUsage, "--printer needs epson, laserjet or ke");
      if (v == "epson" || v == "ibm" || v == "1")
        r.printer = PrinterType::EpsonIbm;
      else if (v == "laserjet" || v == "2")
        r.printer = PrinterType::LaserJet;
      else if (v == "ke" || v == "3")
        r.printer = PrinterType::Ke;
      else
        return UsageError(kPrintUsage, "--printer takes epson, laserjet or ke, not " + v);
    } else if (arg == "--scale") {
      if (!value()) return UsageError(kPrintUsage, "--scale needs a number");
      std::string refused;
      const auto n =
          ParseEntry(v, kScaleField, "--scale", "0.75 to 1.75 inches per decade", refused);
      if (!n) return UsageError(kPrintUsage, refused);
      r.scaleEntry = *n;
      scaleGiven = true;
    } else if (arg == "--fla") {
      if (!value()) return UsageError(kPrintUsage, "--fla needs a number");
      std::string refused;
      const auto n = ParseEntry(v, kFullLoadAmpsField, "--fla", "1.00 to 1000.00 amperes", refused);
      if (!n) return UsageError(kPrintUsage, refused);
      r.fullLoadAmps = *n;
      flaGiven = true;
    } else if (arg == "-o" || arg == "--output") {
      if (!value()) return UsageError(kPrintUsage, "-o needs a file name");
      r.out = v;
    } else if (arg == "--dpi") {
      if (!value()) return UsageError(kPrintUsage, "--dpi needs a number");
      const auto d = ParseDpi(v);
      if (!d) return UsageError(kPrintUsage, "--dpi takes 10 to 1200, not " + v);
      r.dpi = *d;
    } else if (arg == "--cups") {
      // The queue is optional: the next word names it unless it is an option or a settings
      // file.
      r.cupsQueue = words
                        .OptionalValue([](const std::string& next) {
                          return (next.empty() || next[0] != '-') && !EndsWithOv1(next);
                        })
                        .value_or("");
    } else if (words.IsOption()) {
      return UsageError(kPrintUsage, "unknown option " + arg);
    } else if (r.settingsPath.empty()) {
      r.settingsPath = arg;
    } else {
      return UsageError(kPrintUsage, "more than one settings file: " + arg);
    }
    if (words.HasUnusedValue()) return UsageError(kPrintUsage, arg + " takes no value");
  }
  if (r.settingsPath.empty()) return UsageError(kPrintUsage, "no settings file");
  if (!r.printer) return UsageError(kPrintUsage, "no --printer (epson, laserjet or ke)");
  if (r.out.empty() && !r.cupsQueue)
    return UsageError(kPrintUsage, "no output file (-o OUT.prn, .pdf or .png) and no --cups");
  if (scaleGiven && r.printer == PrinterType::Ke)
    return UsageError(kPrintUsage,
                      "--scale is for the epson and laserjet printouts; the K&E "
                      "printout has its own fixed scale");
  if (flaGiven && r.printer != PrinterType::Ke)
    return UsageError(kPrintUsage, "--fla is for the ke printout only");

  std::string problem;
  bool unreadable = false;
  const auto settings = ReadSettingsArgument(r.settingsPath, problem, unreadable);
  if (!settings) {
    std::fprintf(stderr, "ovcurve: %s%s\n", problem.c_str(),
                 unreadable ? "" : "; nothing was printed");
    return 1;
  }
  const PrintJob printJob{.settings = *settings,
                          .printer = *r.printer,
                          .scale = static_cast<float>(r.scaleEntry) / 100,
                          .fullLoadAmps = r.fullLoadAmps};
  const std::string job = WholeJobBytes(printJob);
  if (r.cupsQueue) {
    const std::string name = std::filesystem::path(r.settingsPath).filename().string();
    if (SubmitToCups(*r.cupsQueue, JobTitle(printJob, name), job) != 0) return 1;
    if (r.out.empty()) return 0;
  }
  if (OutputFormatFor(r.out) == OutputFormat::Unknown) {
    if (!(r.out == "-" ? WriteStandardOutput(job, problem) : WriteWholeFile(r.out, job, problem))) {
      std::fprintf(stderr, "ovcurve: %s\n", problem.c_str());
      return 1;
    }
    return 0;
  }
  ByteReader input(job);
  return RenderBytes(r.settingsPath, input, r.out, r.dpi, std::nullopt,
                     JobTitle(printJob, std::filesystem::path(r.settingsPath).filename().string()));
}

}  // namespace ovcurve
