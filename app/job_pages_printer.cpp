#include "app/job_pages_printer.h"

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string_view>
#include <vector>

#include "app/console_text.h"
#include "app/png_writer_loader.h"
#include "errors/error_or.h"
#include "platform/error_numbers.h"
#include "platform/host/timed_writes.h"
#include "platform/output_file/output_target.h"
#include "render/printer_language.h"
#include "render/render_output.h"

namespace ovcurve {
namespace {

// The PRINTnnn numbers, as the job files of the default destination have them.
constexpr int kMostJobFiles = 999;

// Keeps each job's bytes, passing them on to `to_` when there is one, and at the job's end
// writes its pages to the path `pathFor` names (empty: no path left).
class JobPagesPrinter final : public PrinterPort {
 public:
  JobPagesPrinter(std::unique_ptr<PrinterPort> to, std::function<std::string(int)> pathFor,
                  double readerWaitSeconds)
      : to_(std::move(to)), pathFor_(std::move(pathFor)), readerWait_(readerWaitSeconds) {}

  int Write(std::string_view bytes) override {
    if (bytes_.size() + bytes.size() > kMostPrintJobBytes)
      tooLarge_ = true;
    else
      bytes_.append(bytes);
    return to_ ? to_->Write(bytes) : 0;
  }

  void NameJob(std::string_view title) override {
    if (to_) to_->NameJob(title);
  }

  int EndJob() override {
    const int ended = to_ ? to_->EndJob() : 0;
    std::string bytes;
    bytes.swap(bytes_);
    const bool tooLarge = tooLarge_;
    tooLarge_ = false;
    if (bytes.empty()) return ended;
    const auto written = WritePages(bytes, tooLarge);
    // The port tells its trouble on standard error; the job fails only without a printer
    // behind it, where the pages are the job.
    if (!written) Tell(written.Reason());
    return to_ || written ? ended : written.Error().kind;
  }

 private:
  // Why the pages were not written, and the run-time error of a printer that does not answer
  // or has a fault.
  using PagesFailure = KindedFailure<int>;

  ErrorOr<void, PagesFailure> WritePages(const std::string& bytes, bool tooLarge) {
    const std::string path = pathFor_(++jobs_);
    if (path.empty())
      return Fault(
          "the job's pages are not kept: no free PRINTnnn.PDF name is left in this "
          "folder");
    if (tooLarge)
      return Fault(
          "the job's pages are not kept: the print job is larger than any job of "
          "this program");
    // A FIFO is waited on for its reader as the printer timeout allows, and held open while
    // the pages are written to it.
    auto reader = HoldFifoReader(path, readerWait_);
    if (!reader && reader.Error().kind == InPlaceFailure::NoReader)
      return PagesFailure{error::kDeviceTimeout,
                          "printer: " + path + " had no reader for " + SecondsText(readerWait_)};
    if (!reader) return Fault("cannot write " + path + ": " + reader.Reason());
    const PrintedJob job = InterpretPrinterStream(bytes);
    TellProblems(path, job.problems);
    if (auto written = WriteRenderedJob(job, path, 0, OpenPngPages); !written)
      return Fault(written.Reason());
    return {};
  }

  static PagesFailure Fault(std::string why) { return {error::kDeviceFault, std::move(why)}; }

  std::unique_ptr<PrinterPort> to_;
  std::function<std::string(int)> pathFor_;
  double readerWait_;
  std::string bytes_;
  bool tooLarge_ = false;
  int jobs_ = 0;
};

// The first PRINTnnn.PDF that neither a job file nor a kept PDF has taken.
std::string FreeJobPdfName() {
  for (int n = 1; n <= kMostJobFiles; ++n) {
    char pdf[16], prn[16];
    std::snprintf(pdf, sizeof pdf, "PRINT%03d.PDF", n);
    std::snprintf(prn, sizeof prn, "PRINT%03d.PRN", n);
    std::error_code ec;
    if (!std::filesystem::exists(pdf, ec) && !ec && !std::filesystem::exists(prn, ec) && !ec)
      return pdf;
  }
  return {};
}

}  // namespace

std::string NumberedJobPath(const std::string& path, int job) {
  if (job <= 1) return path;
  const auto slash = path.find_last_of('/');
  auto dot = path.find_last_of('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) dot = path.size();
  return path.substr(0, dot) + "-" + std::to_string(job) + path.substr(dot);
}

std::unique_ptr<PrinterPort> MakeJobPagesPrinter(std::string path, double timeoutSeconds) {
  return std::make_unique<JobPagesPrinter>(
      nullptr, [path = std::move(path)](int job) { return NumberedJobPath(path, job); },
      timeoutSeconds > 0 ? timeoutSeconds : kWaitForEver);
}

std::unique_ptr<PrinterPort> KeepingJobPdfs(std::unique_ptr<PrinterPort> to) {
  // A name no file has yet: there is no reader to wait for.
  return std::make_unique<JobPagesPrinter>(
      std::move(to), [](int) { return FreeJobPdfName(); }, 0);
}

}  // namespace ovcurve
