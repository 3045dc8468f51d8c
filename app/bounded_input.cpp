#include "app/bounded_input.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace ovcurve {
namespace {

// Reads what `fd` holds of `name`, at most `most` bytes.
ErrorOr<std::string> ReadAll(int fd, const std::string& name, std::size_t most) {
  std::string bytes;
  char chunk[1 << 16];
  for (;;) {
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return Failure("cannot read " + name + ": " + std::strerror(errno));
    if (n == 0) return bytes;
    if (bytes.size() + static_cast<std::size_t>(n) > most)
      return Failure("cannot read " + name + ": it holds more than " + std::to_string(most >> 20) +
                     " MiB");
    bytes.append(chunk, static_cast<std::size_t>(n));
  }
}

}  // namespace

ErrorOr<std::string> ReadBoundedInput(const std::string& path, std::size_t most) {
  if (path == "-") return ReadAll(STDIN_FILENO, "the standard input", most);
  // Not blocking on a FIFO or a device that has the name: only a regular file is read.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return Failure("cannot read " + path + ": " + std::strerror(errno));
  struct stat st {};
  const bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  auto read = regular ? ReadAll(fd, path, most)
                      : ErrorOr<std::string>(Failure(
                            "cannot read " + path + ": " +
                            (S_ISDIR(st.st_mode) ? "it is a folder" : "it is not a regular file")));
  ::close(fd);
  return read;
}

}  // namespace ovcurve
