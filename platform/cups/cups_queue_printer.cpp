#include "platform/cups/cups_queue_printer.h"

#include <cups/cups.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "platform/error_numbers.h"

namespace ovcurve {
namespace {

// The IPP printer-state value of a stopped queue.
constexpr int kPrinterStopped = 5;

class CupsPrinter final : public PrinterPort {
 public:
  CupsPrinter(std::string queue, JobToPdf toPdf)
      : queue_(std::move(queue)), toPdf_(std::move(toPdf)) {}

  int Write(std::string_view bytes) override {
    if (failed_) return failed_;
    if (bytes_.empty() && !checked_) {
      checked_ = true;
      std::string why;
      if (!QueueReady(why)) return Fail(error::kDeviceTimeout, why);
    }
    if (bytes_.size() + bytes.size() > kMostPrintJobBytes)
      return Fail(error::kDeviceFault, "the print job is larger than any job of this program");
    bytes_.append(bytes);
    return 0;
  }

  void NameJob(std::string_view title) override { title_ = title; }

  int EndJob() override {
    const int earlier = failed_;
    std::string bytes;
    bytes.swap(bytes_);
    failed_ = 0;
    checked_ = false;
    if (earlier || bytes.empty()) return earlier;
    return Submit(bytes);
  }

 private:
  int Fail(int error, const std::string& why) {
    std::fprintf(stderr, "ovcurve: the printer %s is not ready: %s\n", Name().c_str(), why.c_str());
    failed_ = error;
    return error;
  }

  std::string Name() const { return queue_.empty() ? "(the default CUPS queue)" : queue_; }

  bool QueueReady(std::string& why) {
    cups_dest_t* dest =
        cupsGetNamedDest(CUPS_HTTP_DEFAULT, queue_.empty() ? nullptr : queue_.c_str(), nullptr);
    if (!dest) {
      why = queue_.empty() ? "there is no default queue" : "no such queue";
      if (cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE)
        why += std::string(" (") + cupsLastErrorString() + ")";
      return false;
    }
    resolved_ = dest->name;
    const char* state = cupsGetOption("printer-state", dest->num_options, dest->options);
    const char* accepting =
        cupsGetOption("printer-is-accepting-jobs", dest->num_options, dest->options);
    const char* reason = cupsGetOption("printer-state-reasons", dest->num_options, dest->options);
    bool ready = true;
    if (state && std::atoi(state) == kPrinterStopped) {
      why = "the queue is stopped";
      ready = false;
    } else if (accepting && std::string_view(accepting) == "false") {
      why = "the queue does not accept jobs";
      ready = false;
    }
    if (!ready && reason && *reason && std::string_view(reason) != "none")
      why += std::string(" (") + reason + ")";
    cupsFreeDests(1, dest);
    return ready;
  }

  int Submit(const std::string& bytes) {
    std::error_code ec;
    std::string folder =
        (std::filesystem::temp_directory_path(ec) / "ovcurve-cups-XXXXXX").string();
    if (ec || !::mkdtemp(folder.data()))
      return Fail(error::kDeviceFault, "cannot make a folder for the job's PDF");
    const std::string pdf = folder + "/job.pdf";
    std::string problem;
    int result = 0;
    if (!toPdf_(bytes, title_, pdf, problem)) {
      result = Fail(error::kDeviceFault, "cannot make the job's PDF: " + problem);
    } else {
      // True size: the pages are already at the paper's size, so nothing may scale them.
      cups_option_t* options = nullptr;
      int count = 0;
      count = cupsAddOption("print-scaling", "none", count, &options);
      count = cupsAddOption("fit-to-page", "false", count, &options);
      count = cupsAddOption("scaling", "100", count, &options);
      const std::string title = title_.empty() ? "ovcurve print job" : title_;
      const int job = cupsPrintFile2(CUPS_HTTP_DEFAULT, resolved_.c_str(), pdf.c_str(),
                                     title.c_str(), count, options);
      cupsFreeOptions(count, options);
      if (job == 0)
        result =
            Fail(error::kDeviceFault, std::string("the job was refused: ") + cupsLastErrorString());
    }
    std::filesystem::remove_all(folder, ec);
    failed_ = 0;
    return result;
  }

  std::string queue_;
  std::string resolved_;
  JobToPdf toPdf_;
  std::string title_;
  std::string bytes_;
  bool checked_ = false;
  int failed_ = 0;
};

}  // namespace

std::unique_ptr<PrinterPort> MakeCupsQueuePrinter(std::string queue, JobToPdf toPdf) {
  return std::make_unique<CupsPrinter>(std::move(queue), std::move(toPdf));
}

}  // namespace ovcurve
