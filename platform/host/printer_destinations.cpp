#include "platform/host/printer_destinations.h"
// Printer destinations for a machine with no parallel printer: a file or device, a spooler
// program, or one new file per print job. None may keep the program waiting for longer than
// the printer timeout: a printer that takes nothing for that long does not answer.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "errors/shown_text.h"
#include "platform/error_numbers.h"
#include "platform/host/file_beside.h"
#include "platform/host/timed_writes.h"
#include "platform/output_file/output_target.h"
#include "platform/printer_port.h"

extern char** environ;

namespace ovcurve {
namespace {

// How often a spooler's end is looked for.
constexpr int kRetryMilliseconds = 20;

// One kind of place that print jobs go to.
class Destination {
 public:
  virtual ~Destination() = default;
  // Sends bytes of the current job, opening the job first when needed. 0, or the error
  // number of the failure with `why` set to say what went wrong.
  virtual int Send(std::string_view bytes, std::string& why) = 0;
  // The title of the job about to be sent.
  virtual void Name(std::string_view /*title*/) {}
  // Ends the job; `failed` when one of its writes failed and the rest was not sent.
  virtual int Finish(bool failed, std::string& why) = 0;
};

// A destination as the printer service sees it: the first failure of a job is told (to the
// service as its error number, to the user once on standard error), and the rest of that
// job is not sent, so that a printer that went away costs one error and not one per line.
class HostPrinter final : public PrinterPort {
 public:
  explicit HostPrinter(std::unique_ptr<Destination> to) : to_(std::move(to)) {}
  ~HostPrinter() override { EndJob(); }
  int Write(std::string_view bytes) override {
    if (failed_) return 0;
    std::string why;
    const int e = to_->Send(bytes, why);
    if (e != 0) {
      failed_ = true;
      Say(why);
    }
    return e;
  }
  void NameJob(std::string_view title) override { to_->Name(title); }
  int EndJob() override {
    const bool failed = failed_;
    failed_ = false;
    std::string why;
    const int e = to_->Finish(failed, why);
    if (failed) return 0;  // told already
    if (e != 0) Say(why);
    return e;
  }

 private:
  static void Say(const std::string& why) {
    if (!why.empty()) std::fprintf(stderr, "ovcurve: printer: %s\n", ShownText(why).c_str());
  }
  std::unique_ptr<Destination> to_;
  bool failed_ = false;
};

// The error number and the words for a failed write to a printer named `what`.
int WriteFailure(int e, const std::string& what, double timeoutSeconds, std::string& why) {
  if (e == ETIMEDOUT) {
    why = what + " took no bytes for " + SecondsText(timeoutSeconds);
    return error::kDeviceTimeout;
  }
  if (e == EPIPE) {
    why = what + " stopped reading the print job";
    return error::kDeviceFault;  // the reader is gone: a broken printer, not a slow one
  }
  why = "cannot write " + what + ": " + std::strerror(e);
  return error::kDeviceTimeout;
}

// Appends to one path; opened for each job so that a device can be switched on between jobs.
class PathDestination final : public Destination {
 public:
  PathDestination(std::string path, double timeoutSeconds)
      : path_(std::move(path)), timeout_(timeoutSeconds) {}
  ~PathDestination() override {
    if (fd_ >= 0) ::close(fd_);
  }
  int Send(std::string_view bytes, std::string& why) override {
    if (fd_ < 0 && !Open(why)) return error::kDeviceTimeout;
    const int e = WriteWithin(fd_, bytes, timeout_);
    return e == 0 ? 0 : WriteFailure(e, path_, timeout_, why);
  }
  int Finish(bool, std::string& why) override {
    if (fd_ < 0) return 0;
    const int r = ::close(fd_);
    fd_ = -1;
    if (r == 0) return 0;
    why = "cannot write " + path_ + ": " + std::strerror(errno);
    return error::kDeviceTimeout;
  }

 private:
  // Opening never waits in the kernel: a FIFO that has no reader yet is tried again until
  // the timeout, and a device is not waited for.
  bool Open(std::string& why) {
    auto fd =
        OpenInPlace(path_, O_APPEND | O_CREAT | O_NONBLOCK, timeout_ > 0 ? timeout_ : kWaitForEver);
    if (fd) {
      fd_ = *fd;
      return true;
    }
    why = fd.Error().kind == InPlaceFailure::NoReader
              ? path_ + " had no reader for " + SecondsText(timeout_)
              : "cannot open " + path_ + ": " + fd.Reason();
    return false;
  }

  std::string path_;
  double timeout_;
  int fd_ = -1;
};

// Each job to the standard input of a program started without a shell, with the default
// signal dispositions and an empty signal mask whatever the program itself has set.
class SpoolerDestination final : public Destination {
 public:
  SpoolerDestination(std::vector<std::string> argv, double timeoutSeconds)
      : argv_(std::move(argv)), timeout_(timeoutSeconds) {}
  ~SpoolerDestination() override {
    std::string ignored;
    Finish(true, ignored);
  }
  int Send(std::string_view bytes, std::string& why) override {
    if (fd_ < 0 && !Start(why)) return error::kDeviceTimeout;
    const int e = WriteWithin(fd_, bytes, timeout_);
    return e == 0 ? 0 : WriteFailure(e, argv_[0], timeout_, why);
  }
  int Finish(bool failed, std::string& why) override {
    if (fd_ < 0) return 0;
    // A spooler would print the part of a failed job it has: it is stopped before it sees
    // the end of its input.
    if (failed) ::kill(pid_, SIGTERM);
    ::close(fd_);
    fd_ = -1;
    int status = 0;
    const bool ended = Reap(status);
    pid_ = -1;
    if (failed) return 0;
    if (!ended) {
      why = argv_[0] + " did not finish within " + SecondsText(timeout_) + " of the job's end";
      return error::kDeviceTimeout;
    }
    // A spooler that failed is a device fault.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      why = argv_[0] + " failed (" + (WIFEXITED(status) ? "exit status " : "signal ") +
            std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : WTERMSIG(status)) + ")";
      return error::kDeviceFault;
    }
    return 0;
  }

 private:
  bool Start(std::string& why) {
    int p[2];
    if (::pipe2(p, O_CLOEXEC) != 0) {
      why = std::string("cannot make a pipe: ") + std::strerror(errno);
      return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, p[0], 0);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t all, none;
    sigfillset(&all);
    sigemptyset(&none);
    posix_spawnattr_setsigdefault(&attributes, &all);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
    std::vector<char*> args;
    for (auto& a : argv_) args.push_back(a.data());
    args.push_back(nullptr);
    pid_t pid = -1;
    const int rc = posix_spawnp(&pid, args[0], &actions, &attributes, args.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    ::close(p[0]);
    if (rc != 0) {
      ::close(p[1]);
      why = "cannot start " + argv_[0] + ": " + std::strerror(rc);
      return false;
    }
    ::fcntl(p[1], F_SETFL, ::fcntl(p[1], F_GETFL) | O_NONBLOCK);
    pid_ = pid;
    fd_ = p[1];
    return true;
  }

  // Waits for the spooler to end, until the timeout; one that has not is killed. True when
  // it ended by itself, with its wait status in `status`.
  bool Reap(int& status) {
    const Deadline deadline(timeout_);
    for (;;) {
      const pid_t r = ::waitpid(pid_, &status, timeout_ > 0 ? WNOHANG : 0);
      if (r == pid_) return true;
      if (r < 0 && errno != EINTR) return true;  // not ours to wait for any more
      if (deadline.Passed()) break;
      if (r == 0) ::poll(nullptr, 0, deadline.PollMilliseconds(kRetryMilliseconds));
    }
    ::kill(pid_, SIGKILL);
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    return false;
  }

  std::vector<std::string> argv_;
  double timeout_;
  int fd_ = -1;
  pid_t pid_ = -1;
};

// Each job to a new PRINTnnn.PRN in the current directory, which appears only when the job
// is complete: a failed job leaves no file.
class JobFileDestination final : public Destination {
 public:
  explicit JobFileDestination(JobFileHook hook) : hook_(std::move(hook)) {}
  void Name(std::string_view title) override { title_ = title; }
  int Send(std::string_view bytes, std::string& why) override {
    if (!file_.IsOpen()) {
      // Every job is written under one temporary name, so that those of killed runs are
      // found and removed by the next job.
      if (const int e = file_.Create("PRINT.PRN")) {
        why = std::string("cannot create a job file: ") + std::strerror(e);
        return error::kDeviceTimeout;
      }
    }
    const int e = WriteWithin(file_.Descriptor(), bytes, 0);
    if (e == 0) return 0;
    why = std::string("cannot write the job file: ") + std::strerror(e);
    return error::kDeviceTimeout;
  }
  int Finish(bool failed, std::string& why) override {
    if (!file_.IsOpen()) return 0;
    if (failed) {
      file_.Discard();
      return 0;
    }
    for (int n = 1; n <= kLastJobNumber; ++n) {
      char name[16], beside[16];
      std::snprintf(name, sizeof name, "PRINT%03d.PRN", n);
      std::snprintf(beside, sizeof beside, "PRINT%03d.PDF", n);
      // A number is free only when its rendering beside it would not replace a file either.
      if (hook_ && ::access(beside, F_OK) == 0) continue;
      const int e = file_.Claim(name);
      if (e == EEXIST) continue;
      if (e != 0) {
        why = std::string("cannot create ") + name + ": " + std::strerror(e);
        return error::kDeviceTimeout;
      }
      if (hook_) hook_(name, title_);
      return 0;
    }
    file_.Discard();
    why = "PRINT001.PRN to PRINT999.PRN are all taken in this folder";
    return error::kDeviceTimeout;
  }

 private:
  static constexpr int kLastJobNumber = 999;  // three digits in the name
  JobFileHook hook_;
  std::string title_;
  FileBeside file_;
};

}  // namespace

ErrorOr<std::unique_ptr<PrinterPort>> OpenPrinterDestination(const std::string& destination,
                                                             JobFileHook onJobFile,
                                                             double timeoutSeconds) {
  std::unique_ptr<Destination> to;
  if (destination.empty()) {
    to = std::make_unique<JobFileDestination>(std::move(onJobFile));
  } else if (destination[0] == '|') {
    // Words split at white space, as a stream's >> splits them (without a stream, whose
    // library the browser page would otherwise carry).
    std::vector<std::string> argv;
    std::string word;
    for (const char c : destination.substr(1) + ' ') {
      if (std::isspace(static_cast<unsigned char>(c))) {
        if (!word.empty()) argv.push_back(std::move(word));
        word.clear();
      } else {
        word += c;
      }
    }
    if (argv.empty()) return Failure("--printer '|' needs a program to run");
    to = std::make_unique<SpoolerDestination>(std::move(argv), timeoutSeconds);
  } else {
    to = std::make_unique<PathDestination>(destination, timeoutSeconds);
  }
  return std::unique_ptr<PrinterPort>(std::make_unique<HostPrinter>(std::move(to)));
}

}  // namespace ovcurve
