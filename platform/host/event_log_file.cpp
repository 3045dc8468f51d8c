#include "platform/host/event_log_file.h"

#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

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

int JsonLinesFile::Open(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
    direct_ = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    return direct_ >= 0 ? 0 : errno;
  }
  // A link is followed, so that the file it names gets the record and the link stays.
  char resolved[PATH_MAX];
  const bool linked = ::realpath(path.c_str(), resolved) != nullptr;
  return file_.Create(linked ? std::string(resolved) : path);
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
  if (!failed_ && (fd < 0 || WriteWithin(fd, pending_, 0) != 0)) failed_ = true;
  pending_.clear();
}

bool JsonLinesFile::Finish() {
  Flush();
  if (direct_ >= 0) {
    if (::close(direct_) != 0) failed_ = true;
    direct_ = -1;
    return !failed_;
  }
  if (failed_) {
    file_.Discard();
    return false;
  }
  return file_.Replace() == 0;
}

}  // namespace ovcurve
