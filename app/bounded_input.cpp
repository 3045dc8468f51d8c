#include "app/bounded_input.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace ovcurve {

std::optional<std::string> ReadBoundedInput(const std::string& path, std::size_t most,
                                            std::string& problem) {
  const bool standardInput = path == "-";
  const std::string name = standardInput ? "the standard input" : path;
  // Not blocking on a FIFO or a device that has the name: only a regular file is read.
  const int fd =
      standardInput ? STDIN_FILENO : ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    problem = "cannot read " + name + ": " + std::strerror(errno);
    return std::nullopt;
  }
  struct stat st {};
  if (!standardInput && (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))) {
    problem = "cannot read " + name + ": " +
              (S_ISDIR(st.st_mode) ? "it is a folder" : "it is not a regular file");
    ::close(fd);
    return std::nullopt;
  }
  std::string bytes;
  char chunk[1 << 16];
  for (;;) {
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0)
      problem = "cannot read " + name + ": " + std::strerror(errno);
    else if (bytes.size() + static_cast<std::size_t>(n) > most)
      problem =
          "cannot read " + name + ": it holds more than " + std::to_string(most >> 20) + " MiB";
    if (n <= 0 || !problem.empty()) break;
    bytes.append(chunk, static_cast<std::size_t>(n));
  }
  if (!standardInput) ::close(fd);
  if (!problem.empty()) return std::nullopt;
  return bytes;
}

}  // namespace ovcurve
