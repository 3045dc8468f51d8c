#include "platform/output_file/output_target.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstring>

namespace ovcurve {
namespace {

// How often a FIFO without a reader is tried again.
constexpr int kRetryMilliseconds = 20;
// Links followed from one name, as the system itself follows them before it says ELOOP.
constexpr int kMostLinks = 40;

bool AllDigits(const std::string& s) {
  if (s.empty()) return false;
  for (const char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

// The name a link that leads nowhere leads to (where a file written through it goes), or
// `path` itself when it is no link.
ErrorOr<std::string> EndOfLinks(const std::string& path) {
  std::string at = path;
  for (int hop = 0; hop <= kMostLinks; ++hop) {
    struct stat st {};
    if (::lstat(at.c_str(), &st) != 0) {
      if (errno == ENOENT) return at;
      return Failure(std::strerror(errno));
    }
    if (!S_ISLNK(st.st_mode)) return at;
    char text[PATH_MAX];
    const ssize_t n = ::readlink(at.c_str(), text, sizeof text - 1);
    if (n < 0) return Failure(std::strerror(errno));
    const std::string to(text, static_cast<std::size_t>(n));
    at = to.starts_with("/") ? to : FolderOf(at) + to;
  }
  return Failure(std::strerror(ELOOP));
}

}  // namespace

ErrorOr<OutputTarget> ChooseOutputTarget(const std::string& path) {
  OutputTarget target;
  target.file = path;
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) return Failure("it is a folder");
    if (!S_ISREG(st.st_mode)) {
      target.inPlace = true;
      return target;
    }
    target.exists = true;
    target.mode = st.st_mode;
    // A link is followed, so that the file it names is replaced and the link stays.
    char resolved[PATH_MAX];
    if (::realpath(path.c_str(), resolved)) target.file = resolved;
    return target;
  }
  // A loop of links, or a folder on the way that cannot be searched, is no name to write.
  if (errno != ENOENT) return Failure(std::strerror(errno));
  // A name not taken yet; through a link, the name the link gives, which the file takes
  // with the link kept.
  auto end = EndOfLinks(path);
  if (!end) return end.Error();
  target.file = *end;
  return target;
}

ErrorOr<int, InPlaceOpenFailure> OpenInPlace(const std::string& path, int flags,
                                             double readerWaitSeconds, mode_t mode) {
  const auto start = std::chrono::steady_clock::now();
  for (;;) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | flags, mode);
    if (fd >= 0) {
      if (!(flags & O_NONBLOCK)) ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
      return fd;
    }
    if (errno == EINTR) continue;
    struct stat st {};
    if (errno != ENXIO || ::stat(path.c_str(), &st) != 0 || !S_ISFIFO(st.st_mode))
      return InPlaceOpenFailure{InPlaceFailure::CannotOpen, std::strerror(errno)};
    const std::chrono::duration<double> waited = std::chrono::steady_clock::now() - start;
    const double left = readerWaitSeconds - waited.count();
    if (left <= 0)
      return InPlaceOpenFailure{InPlaceFailure::NoReader, "it is a FIFO that no program reads"};
    ::poll(nullptr, 0, static_cast<int>(std::fmin(kRetryMilliseconds, std::ceil(left * 1000))));
  }
}

HeldFifo& HeldFifo::operator=(HeldFifo&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = other.fd_;
    other.fd_ = -1;
  }
  return *this;
}

HeldFifo::~HeldFifo() {
  if (fd_ >= 0) ::close(fd_);
}

ErrorOr<HeldFifo, InPlaceOpenFailure> HoldFifoReader(const std::string& path,
                                                     double readerWaitSeconds) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISFIFO(st.st_mode)) return HeldFifo();
  auto fd = OpenInPlace(path, 0, readerWaitSeconds);
  if (!fd) return fd.Error();
  return HeldFifo(*fd);
}

void RemoveLeftoverTemporaries(const std::string& folder, const std::string& base,
                               std::optional<std::time_t> orOlderThan) {
  DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
  if (!dir) return;
  const std::string prefix = "." + base + ".";
  const std::string suffix = ".tmp";
  const std::time_t now = std::time(nullptr);
  while (const dirent* e = ::readdir(dir)) {
    const std::string name = e->d_name;
    if (name.size() <= prefix.size() + suffix.size() || !name.starts_with(prefix) ||
        !name.ends_with(suffix))
      continue;
    const std::string middle =
        name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    const std::size_t dot = middle.find('.');
    if (dot == std::string::npos || !AllDigits(middle.substr(0, dot)) ||
        !AllDigits(middle.substr(dot + 1)) || dot > 9)
      continue;
    const pid_t pid = static_cast<pid_t>(std::atol(middle.substr(0, dot).c_str()));
    if (pid == ::getpid()) continue;
    const std::string path = folder + name;
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    const bool ended = pid <= 0 || (::kill(pid, 0) != 0 && errno == ESRCH);
    if (ended || (orOlderThan && now - st.st_mtime > *orOlderThan)) ::unlink(path.c_str());
  }
  ::closedir(dir);
}

}  // namespace ovcurve
