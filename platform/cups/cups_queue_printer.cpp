#include "platform/cups/cups_queue_printer.h"

#include <cups/cups.h>
#include <unistd.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "errors/error_or.h"
#include "errors/shown_text.h"
#include "platform/error_numbers.h"
#include "platform/host/timed_writes.h"

namespace ovcurve {
namespace {

// The IPP printer-state value of a stopped queue.
constexpr int kPrinterStopped = 5;
// How often a wait without a timeout (--printer-timeout 0) is told to go on waiting.
constexpr double kEndlessWaitCheckSeconds = 60;

// Why a job cannot be printed, and the run-time error the program shows for it.
using PrintFailure = KindedFailure<int>;

PrintFailure NotReady(std::string why) { return {error::kDeviceTimeout, std::move(why)}; }

// One connection to the CUPS server for one job, on which no request (the connection, the
// queue's state, the job) waits longer than the printer timeout. Through libcups's own
// connection a server that takes the connection and never answers (a stopped cupsd, or
// something else on its port) kept the program waiting for minutes.
class ServerConnection {
 public:
  explicit ServerConnection(double timeoutSeconds) : timeout_(timeoutSeconds) {}
  ~ServerConnection() {
    if (http_) httpClose(http_);
  }
  ServerConnection(const ServerConnection&) = delete;
  ServerConnection& operator=(const ServerConnection&) = delete;

  ErrorOr<void, PrintFailure> Open() {
    const std::string server = cupsServer();
    const int port = ippPort();
    // A server that is a local socket's path has no port.
    name_ = server.starts_with("/") ? server : server + ":" + std::to_string(port);
    const int ms =
        timeout_ > 0 ? static_cast<int>(std::fmin(std::ceil(timeout_ * 1000), INT_MAX)) : INT_MAX;
    http_addrlist_t* addresses =
        httpAddrGetList(server.c_str(), AF_UNSPEC, std::to_string(port).c_str());
    if (!addresses) return Unreachable(cupsLastErrorString());
    http_ =
        httpConnect2(server.c_str(), port, addresses, AF_UNSPEC, cupsEncryption(), 1, ms, nullptr);
    httpAddrFreeList(addresses);
    // (libcups says "Host is down" of every connection that fails, a refused one too.)
    if (!http_) return Unreachable("no connection could be made");
    if (timeout_ > 0)
      httpSetTimeout(http_, timeout_, GiveUp, this);
    else
      httpSetTimeout(http_, kEndlessWaitCheckSeconds, KeepWaiting, nullptr);
    return {};
  }

  http_t* Http() const { return http_; }

  // The failure of the request just made, when it is the server's and not the queue's: no
  // answer in time, or the connection lost.
  std::optional<PrintFailure> ServerFailure() const {
    if (timedOut_) return Unreachable("it did not answer for " + SecondsText(timeout_));
    // The connection's own error: the server's answers, even "internal error", are the
    // server speaking.
    if (const int e = httpError(http_); e != 0) return Unreachable(std::strerror(e));
    return std::nullopt;
  }

 private:
  PrintFailure Unreachable(const std::string& why) const {
    return NotReady("cannot reach the CUPS server " + name_ + " (" + why + ")");
  }
  static int GiveUp(http_t*, void* self) {
    static_cast<ServerConnection*>(self)->timedOut_ = true;
    return 0;
  }
  static int KeepWaiting(http_t*, void*) { return 1; }

  double timeout_;
  std::string name_;
  http_t* http_ = nullptr;
  bool timedOut_ = false;
};

class CupsPrinter final : public PrinterPort {
 public:
  CupsPrinter(std::string queue, JobToPdf toPdf, double timeoutSeconds)
      : queue_(std::move(queue)), toPdf_(std::move(toPdf)), timeout_(timeoutSeconds) {}

  int Write(std::string_view bytes) override {
    if (failed_) return failed_;
    if (bytes_.empty() && !checked_) {
      checked_ = true;
      if (auto ready = QueueReady(); !ready) return Fail(ready.Error());
    }
    if (bytes_.size() + bytes.size() > kMostPrintJobBytes)
      return Fail({error::kDeviceFault, "the print job is larger than any job of this program"});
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
    if (earlier || bytes.empty()) {
      server_.reset();
      return earlier;
    }
    const auto submitted = Submit(bytes);
    server_.reset();
    failed_ = 0;
    return submitted ? 0 : Fail(submitted.Error());
  }

 private:
  int Fail(const PrintFailure& failure) {
    const std::string said = "the printer " + Name() + " is not ready: " + failure.reason;
    std::fprintf(stderr, "ovcurve: %s\n", ShownText(said).c_str());
    failed_ = failure.kind;
    return failure.kind;
  }

  std::string Name() const { return queue_.empty() ? "(the default CUPS queue)" : queue_; }

  // The queue the job goes to, found on a new connection: one that exists, is not stopped
  // and accepts jobs.
  ErrorOr<void, PrintFailure> QueueReady() {
    server_.emplace(timeout_);
    if (auto open = server_->Open(); !open) return open.Error();
    auto name = QueueName();
    if (!name) return name.Error();
    resolved_ = *name;
    return QueueState();
  }

  // The queue's name; the default queue's as the user's settings or the server name it.
  ErrorOr<std::string, PrintFailure> QueueName() {
    if (!queue_.empty()) return queue_;
    cups_dest_t* dest = cupsGetNamedDest(server_->Http(), nullptr, nullptr);
    if (!dest) {
      if (auto failure = server_->ServerFailure()) return *failure;
      return NotReady("there is no default queue");
    }
    std::string name = dest->name;
    cupsFreeDests(1, dest);
    return name;
  }

  ErrorOr<void, PrintFailure> QueueState() {
    ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr,
                 QueueUri().c_str());
    static const char* const kWanted[] = {"printer-state", "printer-is-accepting-jobs",
                                          "printer-state-reasons"};
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes",
                  static_cast<int>(std::size(kWanted)), nullptr, kWanted);
    ipp_t* answer = cupsDoRequest(server_->Http(), request, "/");
    if (!answer) {
      if (auto failure = server_->ServerFailure()) return *failure;
      return NotReady(std::string("the CUPS server did not say how the queue is (") +
                      cupsLastErrorString() + ")");
    }
    const ipp_status_t status = ippGetStatusCode(answer);
    if (status > IPP_STATUS_OK_EVENTS_COMPLETE) {
      ippDelete(answer);
      if (status == IPP_STATUS_ERROR_NOT_FOUND) return NotReady("no such queue");
      return NotReady(std::string("the CUPS server did not say how the queue is (") +
                      cupsLastErrorString() + ")");
    }
    ipp_attribute_t* state = ippFindAttribute(answer, "printer-state", IPP_TAG_ENUM);
    ipp_attribute_t* accepting =
        ippFindAttribute(answer, "printer-is-accepting-jobs", IPP_TAG_BOOLEAN);
    std::string why;
    if (state && ippGetInteger(state, 0) == kPrinterStopped)
      why = "the queue is stopped";
    else if (accepting && !ippGetBoolean(accepting, 0))
      why = "the queue does not accept jobs";
    if (!why.empty()) {
      std::string reasons;
      ipp_attribute_t* reason = ippFindAttribute(answer, "printer-state-reasons", IPP_TAG_KEYWORD);
      for (int i = 0; reason && i < ippGetCount(reason); ++i) {
        const char* one = ippGetString(reason, i, nullptr);
        if (!one || std::string_view(one) == "none") continue;
        reasons += (reasons.empty() ? "" : ",") + std::string(one);
      }
      if (!reasons.empty()) why += " (" + reasons + ")";
    }
    ippDelete(answer);
    if (!why.empty()) return NotReady(why);
    return {};
  }

  ErrorOr<void, PrintFailure> Submit(const std::string& bytes) {
    std::error_code ec;
    std::string folder =
        (std::filesystem::temp_directory_path(ec) / "ovcurve-cups-XXXXXX").string();
    if (ec || !::mkdtemp(folder.data()))
      return PrintFailure{error::kDeviceFault, "cannot make a folder for the job's PDF"};
    const std::string pdf = folder + "/job.pdf";
    ErrorOr<void, PrintFailure> result;
    if (const auto made = toPdf_(bytes, title_, pdf); !made) {
      result = PrintFailure{error::kDeviceFault, "cannot make the job's PDF: " + made.Reason()};
    } else {
      result = SendJob(pdf, title_.empty() ? "ovcurve print job" : title_);
    }
    std::filesystem::remove_all(folder, ec);
    return result;
  }

  // The job as one Print-Job request on the job's own connection: cupsPrintFile2 looks the
  // queue up again on libcups's default connection, where a server that never answers is
  // waited for a minute at a time, several times over.
  ErrorOr<void, PrintFailure> SendJob(const std::string& pdf, const std::string& title) {
    ipp_t* request = ippNewRequest(IPP_OP_PRINT_JOB);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr,
                 QueueUri().c_str());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
                 cupsUser());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "job-name", nullptr, title.c_str());
    // The server tells the format from the file, as for lp.
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_MIMETYPE, "document-format", nullptr,
                 CUPS_FORMAT_AUTO);
    // True size: the pages are already at the paper's size, so nothing may scale them.
    cups_option_t* options = nullptr;
    int count = 0;
    count = cupsAddOption("print-scaling", "none", count, &options);
    count = cupsAddOption("fit-to-page", "false", count, &options);
    count = cupsAddOption("scaling", "100", count, &options);
    cupsEncodeOptions2(request, count, options, IPP_TAG_JOB);
    cupsFreeOptions(count, options);
    const std::string resource = "/printers/" + resolved_;
    ipp_t* answer = cupsDoFileRequest(server_->Http(), request, resource.c_str(), pdf.c_str());
    const bool answered = answer != nullptr;
    const ipp_status_t status = answered ? ippGetStatusCode(answer) : cupsLastError();
    ippDelete(answer);
    if (answered && status <= IPP_STATUS_OK_EVENTS_COMPLETE) return {};
    // A server that stopped answering is a printer that does not answer; one that answered
    // no has refused the job.
    if (!answered)
      if (auto failure = server_->ServerFailure()) return *failure;
    return PrintFailure{error::kDeviceFault,
                        std::string("the job was refused: ") + cupsLastErrorString()};
  }

  std::string QueueUri() const {
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(),
                     "/printers/%s", resolved_.c_str());
    return uri;
  }

  std::string queue_;
  std::string resolved_;
  JobToPdf toPdf_;
  double timeout_;
  std::optional<ServerConnection> server_;  // from the job's first write to its end
  std::string title_;
  std::string bytes_;
  bool checked_ = false;
  int failed_ = 0;
};

}  // namespace

std::unique_ptr<PrinterPort> MakeCupsQueuePrinter(std::string queue, JobToPdf toPdf,
                                                  double timeoutSeconds) {
  return std::make_unique<CupsPrinter>(std::move(queue), std::move(toPdf), timeoutSeconds);
}

}  // namespace ovcurve
