#include "platform/host/event_log_file.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/host/timed_writes.h"
#include "platform/output_file/output_target.h"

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
  auto target = ChooseOutputTarget(path);
  if (!target) return Failure("cannot write the event record " + path + ": " + target.Reason());
  if (target->inPlace) {
    // A pipe, a terminal or a device; a FIFO that no program reads is refused, not waited on.
    auto fd = OpenInPlace(path, 0, 0);
    if (!fd) return Failure("cannot write the event record " + path + ": " + fd.Reason());
    direct_ = *fd;
  } else if (const int e = file_.Create(target->file)) {
    Fail(e);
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
