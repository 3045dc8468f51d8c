#include "platform/host/file_beside.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

#include "platform/output_file/output_target.h"

namespace ovcurve {
namespace {

// A temporary file this old is an orphan even if a process with its number runs now: the
// number may have been given to another process since.
constexpr std::time_t kOrphanSeconds = 24 * 60 * 60;

}  // namespace

int SyncFolder(const std::string& folder) {
  // A folder that may be written but not read cannot be opened to be synced; the rename in
  // it has happened all the same.
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return 0;
  int result = 0;
  // Some file systems cannot sync a folder (EINVAL) or have nothing to sync it to (the
  // browser's memory, ENOSYS); the rename stands.
  if (::fsync(fd) != 0 && errno != EINVAL && errno != EROFS && errno != ENOSYS) result = errno;
  ::close(fd);
  return result;
}

int FileBeside::Create(const std::string& target, mode_t mode) {
  Discard();
  target_ = target;
  const std::size_t slash = target.rfind('/');
  folder_ = slash == std::string::npos ? "" : target.substr(0, slash + 1);
  const std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
  RemoveLeftoverTemporaries(folder_, base, kOrphanSeconds);
  // A number of tries for a name no other file has; more means something else is wrong.
  constexpr int kAttempts = 100;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    path_ = folder_ + "." + base + "." + std::to_string(::getpid()) + "." +
            std::to_string(attempt) + ".tmp";
    fd_ = ::open(path_.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd_ >= 0 || errno != EEXIST) break;
  }
  if (fd_ < 0) {
    const int e = errno;
    path_.clear();
    return e;
  }
  synced_ = false;
  return 0;
}

int FileBeside::Sync() {
  if (synced_) return 0;
  if (fd_ < 0) return EBADF;
  int result = ::fsync(fd_) == 0 ? 0 : errno;
  if (::close(fd_) != 0 && result == 0) result = errno;
  fd_ = -1;
  synced_ = result == 0;
  return result;
}

int FileBeside::Replace() {
  int result = Sync();
  if (result == 0 && ::rename(path_.c_str(), target_.c_str()) != 0) result = errno;
  if (result != 0) {
    Discard();
    return result;
  }
  path_.clear();
  synced_ = false;
  return SyncFolder(folder_);
}

int FileBeside::Claim(const std::string& name) {
  int result = Sync();
  if (result != 0) {
    Discard();
    return result;
  }
  // A second name for the written file is made only where none exists, which a rename
  // cannot promise.
  const std::string named = folder_ + name;
  if (::link(path_.c_str(), named.c_str()) == 0) {
    ::unlink(path_.c_str());
  } else if (errno != EPERM && errno != EOPNOTSUPP && errno != ENOSYS && errno != EMLINK) {
    // (Those four: a file system without a second name for a file, the browser's among them.)
    result = errno;
    if (result != EEXIST) Discard();
    return result;
  } else if (::access(named.c_str(), F_OK) == 0) {
    return EEXIST;
  } else {
    // A file system without links: a rename, once the name was seen free, comes closest.
    if (::rename(path_.c_str(), named.c_str()) != 0) {
      result = errno;
      Discard();
      return result;
    }
  }
  path_.clear();
  synced_ = false;
  return SyncFolder(folder_);
}

void FileBeside::Discard() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  synced_ = false;
  if (!path_.empty()) ::unlink(path_.c_str());
  path_.clear();
}

}  // namespace ovcurve
