#include "platform/output_file/output_target.h"

#include <fcntl.h>
#include <limits.h>
#include <poll.h>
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
  // A name not taken yet.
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

}  // namespace ovcurve
