#include "platform/host/event_log_file.h"

#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/host/timed_writes.h"

namespace ovcurve {
namespace {

// Lines are gathered up to this many bytes before they are written to the temporary file.
constexpr std::size_t kWriteBytes = 64 * 1024;

}  // namespace

JsonLinesFile::~JsonLinesFile() {
  file_.Discard();
  if (direct_ >= 0) ::close(direct_);
}

ErrorOr<void> JsonLinesFile::Open(const std::string& path) {
  path_ = path;
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
    direct_ = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (direct_ < 0) Fail(errno);
  } else {
    // A link is followed, so that the file it names gets the record and the link stays.
    char resolved[PATH_MAX];
    const bool linked = ::realpath(path.c_str(), resolved) != nullptr;
    if (const int e = file_.Create(linked ? std::string(resolved) : path)) Fail(e);
  }
  if (failed_) return Lost();
  return {};
}

void JsonLinesFile::Fail(int error) {
  if (!failed_) error_ = error;
  failed_ = true;
}

Failure JsonLinesFile::Lost() const {
  return Failure("cannot write the event record " + path_ + ": " +
                 (error_ != 0 ? std::strerror(error_) : "an unknown failure"));
}

void JsonLinesFile::Take(std::string_view line) {
  if (failed_) return;
  pending_.append(line);
  // A pipe or terminal is read as the run goes, so it gets each line at once.
  if (direct_ >= 0 || pending_.size() >= kWriteBytes) Flush();
}

void JsonLinesFile::Flush() {
  if (pending_.empty()) return;
  const int fd = direct_ >= 0 ? direct_ : file_.Descriptor();
  if (!failed_) {
    if (fd < 0)
      Fail(EBADF);
    else if (const int e = WriteWithin(fd, pending_, 0))
      Fail(e);
  }
  pending_.clear();
}

ErrorOr<void> JsonLinesFile::Finish() {
  Flush();
  if (direct_ >= 0) {
    if (::close(direct_) != 0) Fail(errno);
    direct_ = -1;
  } else if (failed_) {
    file_.Discard();
  } else if (const int e = file_.Replace()) {
    Fail(e);
  }
  if (failed_) return Lost();
  return {};
}

}  // namespace ovcurve
