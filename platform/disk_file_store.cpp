// The file service on the real disk, with POSIX calls so that every failure is known by its
// errno and can be reported as the matching run-time error.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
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
    int flags = O_CLOEXEC;
    std::string path = name_;
    switch (purpose) {
      case FilePurpose::ReadSequential: flags |= O_RDONLY; break;
      case FilePurpose::WriteSequential: flags |= O_WRONLY | O_CREAT | O_TRUNC; break;
      case FilePurpose::ReadWrite: flags |= O_RDWR | O_CREAT; break;
      case FilePurpose::Replace: {
        // A fresh neighbour in the same directory, so that the final rename is atomic.
        for (int attempt = 0; attempt < 100; ++attempt) {
          path = "." + name_ + "." + std::to_string(getpid()) + "." + std::to_string(attempt) +
                 ".tmp";
          fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
          if (fd_ >= 0 || errno != EEXIST) break;
        }
        if (fd_ < 0) return FileErrorNumber(errno);
        tempPath_ = path;
        failed_ = false;
        return 0;
      }
    }
    fd_ = ::open(path.c_str(), flags, 0666);
    if (fd_ < 0) return FileErrorNumber(errno);
    struct stat st {};
    if (fstat(fd_, &st) == 0 && S_ISDIR(st.st_mode)) {
      ::close(fd_);
      fd_ = -1;
      return error::kPathFileAccess;
    }
    return 0;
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
      if (result == 0 && ::rename(tempPath_.c_str(), name_.c_str()) != 0)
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
  int fd_ = -1;
  FilePurpose purpose_ = FilePurpose::ReadSequential;
  std::string name_;
  std::string tempPath_;
  bool failed_ = false;
};

}  // namespace

std::unique_ptr<FileStore> MakeDiskFileStore() { return std::make_unique<DiskFileStore>(); }

}  // namespace ovcurve
