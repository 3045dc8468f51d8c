#include "app/batch_commands.h"

#include <fcntl.h>
#include <strings.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/console_text.h"
#include "app/device_output.h"
#include "app/job_pdf.h"
#include "app/options.h"
#include "app/png_writer_loader.h"
#include "app/settings_argument.h"
#include "app/shared_options.h"
#include "app/whole_file.h"
#include "model/print_job.h"
#include "model/settings_table.h"
#include "platform/host/cups_printer.h"
#include "print/job_bytes.h"
#include "render/byte_reader.h"
#include "render/printer_language.h"
#include "render/printer_limits.h"
#include "render/render_output.h"

namespace ovcurve {
namespace {

const std::string kRenderUsage =
    "usage: ovcurve render IN.PRN|- -o OUT.pdf|OUT.png|- [--dpi N] [--language escp|pcl]\n"
    "  Prints a printer byte stream on virtual paper at true size. With several pages a PNG\n"
    "  name gets -page-N before its extension, and the pages NAME-page-N.png an earlier run\n"
    "  left beyond them are removed. The printer language is found by itself unless\n"
    "  --language names it; --dpi sets the PNG resolution (default: the printer's own dots\n"
    "  on whole pixels, 360 for dot-matrix and 300 for laser and text-only pages).\n"
    "  Limits: " +
    std::to_string(kMaxInputBytes >> 20) + " MiB of input, " + std::to_string(kMaxPages) +
    " pages, " + std::to_string(kMaxPngPixels / 1'000'000) + " million pixels of PNG pages,\n  " +
    std::to_string(kMaxPdfContentBytes >> 20) +
    " MiB of compressed page content (dots and text) in a PDF, and per page " +
    std::to_string(kMaxDotRunsPerPage / 1'000'000) +
    " million\n  runs of dots painted (a run: up to 64 dots side by side in one dot row) and " +
    std::to_string(kMaxCharactersPerPage) +
    "\n  characters; a printout of the program is two pages far below them. Each page is\n"
    "  written as it ends (a PDF's page to a scratch file until the document is written),\n"
    "  so that a run takes the memory of one page, at most 64 MiB on any input. At a limit\n"
    "  printing stops with a message, and the pages before it are written.\n"
    "  - reads the stream from the standard input; -o - (or --output -) writes the PDF to the\n"
    "  standard output. Exit status 0 when the pages were written, 1 when not, 64 for a bad\n"
    "  command line.\n";

const std::string kPrintUsage =
    "usage: ovcurve print SETTINGS.OV1 --printer epson|laserjet|ke [--scale 1.25]\n"
    "                     [--fla 25.50] -o OUT.prn|OUT.pdf|OUT.png|- [--dpi N]\n"
    "                     [--cups [QUEUE]] [--printer-timeout SECONDS]\n"
    "  Prints the settings file as the P command does (the check line, the curve printout,\n"
    "  the settings page) without a screen. --scale (inches per decade, " +
    RangeText(kScaleField) + ",\n  default " + HundredthsText(kScaleField.startUp) +
    ") is for the Epson/IBM and LaserJet printouts, --fla (the motor's full\n  load amps, " +
    RangeText(kFullLoadAmpsField) + ", default " + HundredthsText(kFullLoadAmpsField.startUp) +
    ") for the K&E printout. A name ending in .pdf\n"
    "  or .png gets the rendered pages; any other name the printer's bytes, and -o - writes\n"
    "  them to the standard output (-o may also be written --output). --cups sends the job's\n"
    "  pages at true size to a CUPS queue (the default queue without QUEUE), beside or\n"
    "  instead of -o. --printer-timeout SECONDS (0 to " +
    std::to_string(kLongestPrinterTimeout) + ", default " +
    std::to_string(static_cast<int>(kDefaultPrinterTimeoutSeconds)) +
    "; 0 waits for ever)\n"
    "  bounds each request to the CUPS server and each write to a device or FIFO given as\n"
    "  -o. Exit status 0 when the job was written, 1 when not, 64 for a bad command line.\n";

// Renders the stream to `out` (a PDF titled `title`), telling what the stream held that could
// not be printed and which files a PNG name became.
ErrorOr<int> RenderBytes(const std::string& name, ByteReader& in, const std::string& out,
                         double dpi, std::optional<PrinterLanguage> language,
                         const std::string& title) {
  RenderResult result;
  const auto render = [&](const std::string& file) {
    return RenderStream(in, language, file, dpi, OpenPngPages, result, title);
  };
  const auto written = out == "-" ? WriteWholeOutput(out, ".pdf", render) : render(out);
  TellProblems(name, result.problems);
  if (in.ReadError() != 0)
    return Failure("cannot read " + name + ": " + std::strerror(in.ReadError()));
  if (result.pages == 0) Tell(name + ": nothing was printed; writing one blank page");
  if (!written) return Failure(written.Reason());
  // A PNG name of several pages is not the name of any file written: say which ones are.
  if (result.written.size() > 1) {
    std::string files;
    for (const std::string& file : result.written) files += (files.empty() ? "" : ", ") + file;
    Tell(std::to_string(result.written.size()) + " pages: " + files);
  }
  return 0;
}

// The input of `render`: a file, a device or a pipe, read as it is printed.
ErrorOr<int> OpenInput(const std::string& path) {
  if (path == "-") return STDIN_FILENO;
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec))
    return Failure("cannot read " + path + ": it is a folder");
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return Failure("cannot read " + path + ": " + std::strerror(errno));
  return fd;
}

// The language of a printout's bytes.
PrinterLanguage LanguageOf(PrinterType printer) {
  return printer == PrinterType::LaserJet ? PrinterLanguage::Pcl : PrinterLanguage::EscP;
}

// The printouts' words in the menu's order, as the help texts give them.
std::vector<std::string> PrinterWords() {
  std::vector<std::string> words;
  for (const PrinterName& name : kPrinterNames) words.push_back(name.word);
  return words;
}

class RenderCommand final : public Subcommand {
 public:
  RenderCommand() : Subcommand("render", kRenderUsage) {
    Words("IN.PRN", inputs_);
    OutputOption(*this, out_, "a file name");
    DpiOption(*this, dpi_);
    // The languages by their names, or by the printouts that speak them.
    Ranged(
        "--language", "escp or pcl", "escp|pcl",
        [](const std::string& text) -> ErrorOr<PrinterLanguage> {
          if (text == "escp") return PrinterLanguage::EscP;
          if (text == "pcl") return PrinterLanguage::Pcl;
          if (const auto printer = PrinterNamed(text)) return LanguageOf(*printer);
          return Failure("--language takes escp or pcl, not " + text);
        },
        [this](PrinterLanguage language) { language_ = language; });
    HelpFlag();
  }

  ErrorOr<int> Run() const override {
    const std::string& in = inputs_.front();
    const auto fd = OpenInput(in);
    if (!fd) return Failure(fd.Reason());
    ByteReader input(*fd, kMaxInputBytes);
    const std::string name = in == "-" ? "the standard input" : in;
    auto status = RenderBytes(name, input, out_, dpi_, language_,
                              std::filesystem::path(in).filename().string());
    if (*fd != STDIN_FILENO) ::close(*fd);
    return status;
  }

 private:
  ErrorOr<void> Check() override {
    if (inputs_.size() > 1) return Failure("more than one input file: " + inputs_[1]);
    if (inputs_.empty()) return Failure("no input file");
    return CheckPagesOutput(out_);
  }

  std::vector<std::string> inputs_;
  std::string out_;
  double dpi_ = 0;
  std::optional<PrinterLanguage> language_;
};

bool EndsWithOv1(const std::string& name) {
  return name.size() >= 4 && strcasecmp(name.c_str() + name.size() - 4, ".OV1") == 0;
}

// The job submitted to a CUPS queue as its PDF, as the program's P command does with
// --printer cups. The queue says why it refused on standard error.
bool SubmitToCups(const std::string& queue, const std::string& title, const std::string& job,
                  double timeoutSeconds) {
  auto printer = MakeCupsPrinter(queue, WriteJobPdf, timeoutSeconds);
  printer->NameJob(title);
  const int written = printer->Write(job);
  const int ended = printer->EndJob();
  return written == 0 && ended == 0;
}

class PrintCommand final : public Subcommand {
 public:
  PrintCommand() : Subcommand("print", kPrintUsage) {
    Words("SETTINGS.OV1", settingsFiles_);
    const std::string words = Listed(PrinterWords(), ", ", " or ");
    Ranged(
        "--printer", words, Listed(PrinterWords(), "|", "|"),
        [words](const std::string& text) -> ErrorOr<PrinterType> {
          if (const auto printer = PrinterNamed(text)) return *printer;
          return Failure("--printer takes " + words + ", not " + text);
        },
        [this](PrinterType printer) { printer_ = printer; });
    PrintFieldOption(*this, "--scale", kScaleField, "a number", [this](std::int32_t scale) {
      scale_ = scale;
      scaleGiven_ = true;
    });
    PrintFieldOption(*this, "--fla", kFullLoadAmpsField, "a number", [this](std::int32_t amps) {
      fullLoadAmps_ = amps;
      fullLoadAmpsGiven_ = true;
    });
    OutputOption(*this, out_, "a file name");
    DpiOption(*this, dpi_);
    // The queue is optional: the next word names it unless it is an option or a settings
    // file.
    OptionalValue(
        "--cups",
        [](const std::string& next) {
          return (next.empty() || next[0] != '-') && !EndsWithOv1(next);
        },
        [this](const std::string& queue) -> ErrorOr<void> {
          cupsQueue_ = queue;
          return {};
        });
    PrinterTimeoutOption(*this, timeout_);
    HelpFlag();
  }

  ErrorOr<int> Run() const override {
    std::string path = settingsFiles_.front();
    const auto bytes = ReadSettingsBytes(path);
    if (!bytes) return Failure(bytes.Reason());
    const auto settings = DecodeSettingsBytes(path, *bytes);
    if (!settings) return Failure(settings.Reason() + "; nothing was printed");
    const PrintJob printJob{.settings = *settings,
                            .printer = *printer_,
                            .scale = PrintScale(scale_),
                            .fullLoadAmps = fullLoadAmps_};
    const std::string job = WholeJobBytes(printJob);
    const std::string title = JobTitle(printJob, std::filesystem::path(path).filename().string());
    if (cupsQueue_) {
      // The queue has told why it refused.
      if (!SubmitToCups(*cupsQueue_, title, job, timeout_)) return 1;
      if (out_.empty()) return 0;
    }
    if (OutputFormatFor(out_) == OutputFormat::Unknown) {
      // A printer's device or FIFO takes the bytes as a printer does, within the timeout.
      const auto written =
          IsDeviceOutput(out_) ? SendToDevice(out_, job, timeout_) : WriteOutput(out_, job);
      if (!written) return Failure(written.Reason());
      return 0;
    }
    ByteReader input(job);
    return RenderBytes(path, input, out_, dpi_, std::nullopt, title);
  }

 private:
  ErrorOr<void> Check() override {
    if (settingsFiles_.size() > 1)
      return Failure("more than one settings file: " + settingsFiles_[1]);
    if (settingsFiles_.empty()) return Failure("no settings file");
    if (!printer_) return Failure("no --printer (" + Listed(PrinterWords(), ", ", " or ") + ")");
    if (out_.empty() && !cupsQueue_)
      return Failure("no output file (-o OUT.prn, .pdf or .png) and no --cups");
    if (scaleGiven_ && printer_ == PrinterType::Ke)
      return Failure(
          "--scale is for the epson and laserjet printouts; the K&E printout has its own fixed "
          "scale");
    if (fullLoadAmpsGiven_ && printer_ != PrinterType::Ke)
      return Failure("--fla is for the ke printout only");
    return {};
  }

  std::vector<std::string> settingsFiles_;
  std::optional<PrinterType> printer_;
  std::int32_t scale_ = kScaleField.startUp;
  bool scaleGiven_ = false;
  std::int32_t fullLoadAmps_ = kFullLoadAmpsField.startUp;
  bool fullLoadAmpsGiven_ = false;
  std::string out_;
  double dpi_ = 0;
  std::optional<std::string> cupsQueue_;  // empty: the default queue
  double timeout_ = kDefaultPrinterTimeoutSeconds;
};

}  // namespace

std::unique_ptr<Subcommand> MakeRenderCommand() { return std::make_unique<RenderCommand>(); }
std::unique_ptr<Subcommand> MakePrintCommand() { return std::make_unique<PrintCommand>(); }

}  // namespace ovcurve
