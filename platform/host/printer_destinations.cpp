#include "platform/host/printer_destinations.h"
// Printer destinations for a machine with no parallel printer: a file or device, a spooler
// program, or one new file per print job.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/error_numbers.h"
#include "platform/printer_port.h"

extern char** environ;

namespace ovcurve {
namespace {

// Says once per job why the printer does not answer; the print command shows only its box.
class FailureNote {
 public:
  void Say(const std::string& why) {
    if (said_) return;
    said_ = true;
    std::fprintf(stderr, "ovcurve: printer: %s\n", why.c_str());
  }
  void NextJob() { said_ = false; }

 private:
  bool said_ = false;
};

bool WriteAll(int fd, std::string_view bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// Appends to one path; opened for each job so that a device can be switched on between jobs.
class AppendPrinter final : public PrinterPort {
 public:
  explicit AppendPrinter(std::string path) : path_(std::move(path)) {}
  ~AppendPrinter() override {
    if (fd_ >= 0) ::close(fd_);
  }
  int Write(std::string_view bytes) override {
    if (fd_ < 0) {
      fd_ = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
      if (fd_ < 0) {
        note_.Say("cannot open " + path_ + ": " + std::strerror(errno));
        return error::kDeviceTimeout;
      }
    }
    if (WriteAll(fd_, bytes)) return 0;
    note_.Say("cannot write " + path_ + ": " + std::strerror(errno));
    return error::kDeviceTimeout;
  }
  int EndJob() override {
    note_.NextJob();
    if (fd_ < 0) return 0;
    const int r = ::close(fd_);
    fd_ = -1;
    return r == 0 ? 0 : error::kDeviceTimeout;
  }

 private:
  std::string path_;
  int fd_ = -1;
  FailureNote note_;
};

// Each job to the standard input of a program started without a shell.
class PipePrinter final : public PrinterPort {
 public:
  explicit PipePrinter(std::vector<std::string> argv) : argv_(std::move(argv)) {
    std::signal(SIGPIPE, SIG_IGN);  // a spooler that quits is a printer error, not our end
  }
  ~PipePrinter() override { EndJob(); }
  int Write(std::string_view bytes) override {
    if (failed_) return error::kDeviceTimeout;
    if (fd_ < 0 && !Start()) {
      failed_ = true;
      return error::kDeviceTimeout;
    }
    if (!WriteAll(fd_, bytes)) {
      note_.Say(argv_[0] + " stopped reading the print job");
      failed_ = true;
      return error::kDeviceTimeout;
    }
    return 0;
  }
  int EndJob() override {
    const bool hadFailed = failed_;
    failed_ = false;
    note_.NextJob();
    if (fd_ < 0) return hadFailed ? error::kDeviceTimeout : 0;
    ::close(fd_);
    fd_ = -1;
    int status = 0;
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    pid_ = -1;
    // A spooler that failed is a device fault, whether or not it stopped reading first.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      std::fprintf(stderr, "ovcurve: printer: %s failed (%s %d)\n", argv_[0].c_str(),
                   WIFEXITED(status) ? "exit status" : "signal",
                   WIFEXITED(status) ? WEXITSTATUS(status) : WTERMSIG(status));
      return error::kDeviceFault;
    }
    return hadFailed ? error::kDeviceTimeout : 0;
  }

 private:
  bool Start() {
    int p[2];
    if (::pipe2(p, O_CLOEXEC) != 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, p[0], 0);
    std::vector<char*> args;
    for (auto& a : argv_) args.push_back(a.data());
    args.push_back(nullptr);
    pid_t pid = -1;
    const int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(p[0]);
    if (rc != 0) {
      ::close(p[1]);
      note_.Say("cannot start " + argv_[0] + ": " + std::strerror(rc));
      return false;
    }
    pid_ = pid;
    fd_ = p[1];
    return true;
  }

  std::vector<std::string> argv_;
  int fd_ = -1;
  pid_t pid_ = -1;
  bool failed_ = false;
  FailureNote note_;
};

// Each job to a new PRINTnnn.PRN in the current directory.
class JobFilePrinter final : public PrinterPort {
 public:
  explicit JobFilePrinter(JobFileHook hook) : hook_(std::move(hook)) {}
  ~JobFilePrinter() override { EndJob(); }
  int Write(std::string_view bytes) override {
    if (fd_ < 0) {
      for (int n = 1; n <= 999 && fd_ < 0; ++n) {
        char name[16], beside[16];
        std::snprintf(name, sizeof name, "PRINT%03d.PRN", n);
        std::snprintf(beside, sizeof beside, "PRINT%03d.PDF", n);
        // A number is free only when its rendering beside it would not replace a file either.
        if (hook_ && ::access(beside, F_OK) == 0) continue;
        fd_ = ::open(name, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd_ >= 0) {
          path_ = name;
        } else if (errno != EEXIST) {
          note_.Say(std::string("cannot create ") + name + ": " + std::strerror(errno));
          return error::kDeviceTimeout;
        }
      }
      if (fd_ < 0) {
        note_.Say("PRINT001.PRN to PRINT999.PRN are all taken in this folder");
        return error::kDeviceTimeout;
      }
    }
    if (WriteAll(fd_, bytes)) return 0;
    note_.Say("cannot write " + path_ + ": " + std::strerror(errno));
    return error::kDeviceTimeout;
  }
  int EndJob() override {
    note_.NextJob();
    if (fd_ < 0) return 0;
    const int r = ::close(fd_);
    fd_ = -1;
    if (hook_) hook_(path_);
    return r == 0 ? 0 : error::kDeviceTimeout;
  }

 private:
  JobFileHook hook_;
  int fd_ = -1;
  std::string path_;
  FailureNote note_;
};

}  // namespace

std::unique_ptr<PrinterPort> OpenPrinterDestination(const std::string& destination,
                                                    std::string& problem,
                                                    JobFileHook onJobFile) {
  if (destination.empty()) return std::make_unique<JobFilePrinter>(std::move(onJobFile));
  if (destination[0] == '|') {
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
    if (argv.empty()) {
      problem = "--printer '|' needs a program to run";
      return nullptr;
    }
    return std::make_unique<PipePrinter>(std::move(argv));
  }
  return std::make_unique<AppendPrinter>(destination);
}

}  // namespace ovcurve
