#include "platform/host/disk_file_store.h"
// The file service on the real disk, with POSIX calls so that every failure is known by its
// errno and can be reported as the matching run-time error.
#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <string>

#include "platform/error_numbers.h"
#include "platform/file_store.h"

namespace ovcurve {

int FileErrorNumber(int e) {
  switch (e) {
    case ENOENT: return error::kFileNotFound;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return error::kDiskFull;
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY: return error::kPermissionDenied;
    case EIO: return error::kDeviceIo;
    case ENOTDIR: return error::kPathNotFound;
    case EMFILE:
    case ENFILE: return error::kTooManyFiles;
    case ENAMETOOLONG:
    case EINVAL: return error::kBadFileName;
    case ENXIO:
    case ENODEV: return error::kDeviceUnavailable;
    case ENOMEDIUM: return error::kDiskNotReady;
    default: return error::kPathFileAccess;
  }
}

namespace {

class DiskFileStore final : public FileStore {
 public:
  ~DiskFileStore() override { Abandon(); }

  int Open(std::string_view name, FilePurpose purpose) override {
    name_ = std::string(name);
    if (name_.empty() || name_.find('/') != std::string::npos) return error::kBadFileName;
    purpose_ = purpose;
    switch (purpose) {
      case FilePurpose::ReadSequential: return OpenExisting(O_RDONLY);
      case FilePurpose::WriteSequential: return OpenExisting(O_WRONLY | O_CREAT | O_TRUNC);
      case FilePurpose::ReadWrite: return OpenExisting(O_RDWR | O_CREAT);
      case FilePurpose::Replace: return OpenReplacement();
    }
    return error::kBadFileNameOrNumber;
  }

  int WriteAt(std::int64_t position, std::string_view bytes) override {
    if (fd_ < 0) return error::kBadFileNameOrNumber;
    if (position < 1) return error::kBadFileNameOrNumber;
    std::size_t done = 0;
    while (done < bytes.size()) {
      const ssize_t n = ::pwrite(fd_, bytes.data() + done, bytes.size() - done,
                                 static_cast<off_t>(position - 1 + done));
      if (n < 0) {
        if (errno == EINTR) continue;
        failed_ = true;
        return FileErrorNumber(errno);
      }
      done += static_cast<std::size_t>(n);
    }
    return 0;
  }

  int ReadAt(std::int64_t position, int length, std::string& out) override {
    out.clear();
    if (fd_ < 0) return error::kBadFileNameOrNumber;
    if (position < 1 || length < 0) return error::kBadFileNameOrNumber;
    out.resize(static_cast<std::size_t>(length));
    std::size_t done = 0;
    while (done < out.size()) {
      const ssize_t n = ::pread(fd_, out.data() + done, out.size() - done,
                                static_cast<off_t>(position - 1 + done));
      if (n < 0) {
        if (errno == EINTR) continue;
        out.clear();
        return FileErrorNumber(errno);
      }
      if (n == 0) break;
      done += static_cast<std::size_t>(n);
    }
    out.resize(done);
    return 0;
  }

  int Close() override {
    if (fd_ < 0) return 0;
    int result = 0;
    if (purpose_ == FilePurpose::Replace) {
      if (!failed_ && ::fsync(fd_) != 0) result = FileErrorNumber(errno);
      if (::close(fd_) != 0 && result == 0) result = FileErrorNumber(errno);
      fd_ = -1;
      if (failed_ && result == 0) result = error::kDeviceIo;
      if (result == 0 && ::rename(tempPath_.c_str(), target_.c_str()) != 0)
        result = FileErrorNumber(errno);
      if (result != 0) ::unlink(tempPath_.c_str());
      tempPath_.clear();
      return result;
    }
    if (::close(fd_) != 0) result = FileErrorNumber(errno);
    fd_ = -1;
    return result;
  }

  void Abandon() override {
    if (fd_ < 0) return;
    ::close(fd_);
    fd_ = -1;
    if (purpose_ == FilePurpose::Replace && !tempPath_.empty()) {
      ::unlink(tempPath_.c_str());
      tempPath_.clear();
    }
  }

  bool IsOpen() const override { return fd_ >= 0; }

 private:
  // Opens a regular file (never blocking on a pipe or device that has the name). Names from
  // DOS disks may have been copied in lower case: reading falls back to a case-blind match.
  int OpenExisting(int flags) {
    std::string path = name_;
    fd_ = ::open(path.c_str(), flags | O_CLOEXEC | O_NONBLOCK, 0666);
    if (fd_ < 0 && errno == ENOENT && (flags & O_CREAT) == 0) {
      path = CaseBlindMatch(name_);
      if (!path.empty()) fd_ = ::open(path.c_str(), flags | O_CLOEXEC | O_NONBLOCK, 0666);
      else errno = ENOENT;
    }
    if (fd_ < 0) return FileErrorNumber(errno);
    struct stat st {};
    if (fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
      ::close(fd_);
      fd_ = -1;
      return error::kPathFileAccess;
    }
    ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) & ~O_NONBLOCK);
    return 0;
  }

  static std::string CaseBlindMatch(const std::string& name) {
    DIR* dir = ::opendir(".");
    if (!dir) return {};
    std::string found;
    while (const dirent* e = ::readdir(dir)) {
      if (::strcasecmp(e->d_name, name.c_str()) == 0) {
        found = e->d_name;
        break;
      }
    }
    ::closedir(dir);
    return found;
  }

  // A fresh neighbour of the target, so that the final rename is atomic. A link is followed
  // to the file it names, and a file that may not be written stays protected.
  int OpenReplacement() {
    target_ = name_;
    struct stat st {};
    const bool exists = ::stat(name_.c_str(), &st) == 0;
    if (exists) {
      if (!S_ISREG(st.st_mode)) return error::kPathFileAccess;
      if (::access(name_.c_str(), W_OK) != 0) return FileErrorNumber(errno);
      char resolved[PATH_MAX];
      if (::realpath(name_.c_str(), resolved)) target_ = resolved;
    }
    const std::size_t slash = target_.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : target_.substr(0, slash + 1);
    const std::string base = slash == std::string::npos ? target_ : target_.substr(slash + 1);
    for (int attempt = 0; attempt < 100; ++attempt) {
      tempPath_ = folder + "." + base + "." + std::to_string(getpid()) + "." +
                  std::to_string(attempt) + ".tmp";
      fd_ = ::open(tempPath_.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
      if (fd_ >= 0 || errno != EEXIST) break;
    }
    if (fd_ < 0) {
      tempPath_.clear();
      return FileErrorNumber(errno);
    }
    if (exists) ::fchmod(fd_, st.st_mode & 07777);  // the file keeps its permissions
    failed_ = false;
    return 0;
  }

  int fd_ = -1;
  FilePurpose purpose_ = FilePurpose::ReadSequential;
  std::string name_;
  std::string target_;
  std::string tempPath_;
  bool failed_ = false;
};

}  // namespace

std::unique_ptr<FileStore> MakeDiskFileStore() { return std::make_unique<DiskFileStore>(); }

}  // namespace ovcurve
