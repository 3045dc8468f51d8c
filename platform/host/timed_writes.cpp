#include "platform/host/timed_writes.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>

namespace ovcurve {

int Deadline::PollMilliseconds(double most) const {
  if (seconds_ <= 0) return most >= kLongestPollMilliseconds ? -1 : static_cast<int>(most);
  const double ms = std::ceil(std::fmin(Left() * 1000, std::fmin(most, kLongestPollMilliseconds)));
  return ms > 0 ? static_cast<int>(ms) : 0;
}

std::string SecondsText(double seconds) {
  // Without a string stream, whose library the browser page would otherwise carry.
  char text[32];
  std::snprintf(text, sizeof text, "%g s", seconds);
  return text;
}

int WriteWithin(int fd, std::string_view bytes, double timeoutSeconds) {
  const Deadline deadline(timeoutSeconds);
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n >= 0) {
      done += static_cast<std::size_t>(n);
      continue;
    }
    if (errno == EINTR) continue;
    if (errno != EAGAIN && errno != EWOULDBLOCK) return errno;
    if (deadline.Passed()) return ETIMEDOUT;
    pollfd ready{fd, POLLOUT, 0};
    if (::poll(&ready, 1, deadline.PollMilliseconds()) < 0 && errno != EINTR) return errno;
    // A reader that went away shows as POLLERR or POLLHUP: the next write says EPIPE.
  }
  return 0;
}

}  // namespace ovcurve
