#include "platform/output_file/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/output_file/output_target.h"

namespace ovcurve {
namespace {

// Bytes gathered before each write call: few system calls, little memory.
constexpr std::size_t kBufferBytes = 64 * 1024;
// Names tried for the temporary file before giving up (another writer may hold one).
constexpr int kTempAttempts = 100;

}  // namespace

OutputFile::~OutputFile() { Abandon(); }

bool OutputFile::Fail(const std::string& what, int error) {
  if (!failed_) {
    problem_ = "cannot write " + path_ + ": " + what;
    if (error != 0) problem_ += (what.empty() ? "" : ": ") + std::string(std::strerror(error));
  }
  failed_ = true;
  return false;
}

bool OutputFile::ChooseTarget(const std::string& path, bool& exists, unsigned& mode) {
  auto target = ChooseOutputTarget(path);
  if (!target) return Fail(target.Reason(), 0);
  if (target->inPlace) return false;
  // A file that may not be written is not replaced by a rename that the folder would allow.
  if (target->exists && ::access(path.c_str(), W_OK) != 0) return Fail("", errno);
  target_ = target->file;
  exists = target->exists;
  mode = target->mode;
  return true;
}

bool OutputFile::Open(const std::string& path) {
  Abandon();
  path_ = path;
  failed_ = false;
  problem_.clear();
  buffer_.clear();
  bool exists = false;
  unsigned mode = 0;
  if (!ChooseTarget(path, exists, mode)) {
    if (failed_) return false;
    // A device, a FIFO or a terminal: there is no file to replace. A FIFO that no program
    // reads is refused now rather than waited on for ever.
    auto fd = OpenInPlace(path, 0, 0);
    if (!fd) return Fail(fd.Reason(), 0);
    fd_ = *fd;
    direct_ = true;
    opened_ = true;
    return true;
  }
  direct_ = false;
  const std::size_t slash = target_.rfind('/');
  const std::string folder = slash == std::string::npos ? "" : target_.substr(0, slash + 1);
  const std::string base = slash == std::string::npos ? target_ : target_.substr(slash + 1);
  // What a run killed while writing this file left behind goes first.
  RemoveLeftoverTemporaries(folder, base);
  for (int attempt = 0; attempt < kTempAttempts; ++attempt) {
    temp_ = folder + "." + base + "." + std::to_string(::getpid()) + "." + std::to_string(attempt) +
            ".tmp";
    fd_ = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd_ >= 0 || errno != EEXIST) break;
  }
  if (fd_ < 0) {
    temp_.clear();
    return Fail("", errno);
  }
  if (exists) ::fchmod(fd_, mode & 07777);  // the file keeps its permissions
  opened_ = true;
  return true;
}

bool OutputFile::Retarget(const std::string& path) {
  if (failed_) return false;
  if (direct_) return Fail("a device or pipe cannot take the name " + path, 0);
  path_ = path;
  bool exists = false;
  unsigned mode = 0;
  if (!ChooseTarget(path, exists, mode))
    return failed_ ? false : Fail("it is not a regular file", 0);
  return true;
}

bool OutputFile::Close() {
  if (fd_ < 0) return !failed_;
  Flush();
  if (!failed_ && !direct_ && ::fsync(fd_) != 0) Fail("", errno);
  if (::close(fd_) != 0) Fail("", errno);
  fd_ = -1;
  return !failed_;
}

bool OutputFile::Flush() {
  std::size_t done = 0;
  while (done < buffer_.size()) {
    const ssize_t n = ::write(fd_, buffer_.data() + done, buffer_.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      buffer_.clear();
      return Fail("", errno);
    }
    done += static_cast<std::size_t>(n);
  }
  buffer_.clear();
  return true;
}

bool OutputFile::Write(std::string_view bytes) {
  if (failed_) return false;
  if (fd_ < 0) return Fail("the file is not open", 0);
  buffer_.append(bytes);
  return buffer_.size() < kBufferBytes || Flush();
}

bool OutputFile::Commit() {
  if (!opened_ && !failed_) Fail("the file is not open", 0);
  opened_ = false;
  Close();
  if (!failed_ && !direct_ && ::rename(temp_.c_str(), target_.c_str()) != 0) Fail("", errno);
  if (!temp_.empty() && failed_) ::unlink(temp_.c_str());
  temp_.clear();
  return !failed_;
}

void OutputFile::Abandon() {
  opened_ = false;
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!temp_.empty()) ::unlink(temp_.c_str());
  temp_.clear();
  buffer_.clear();
}

ErrorOr<void> WriteWholeFile(const std::string& path, std::string_view bytes) {
  OutputFile out;
  if (out.Open(path) && out.Write(bytes) && out.Commit()) return {};
  return Failure(out.Problem());
}

}  // namespace ovcurve
