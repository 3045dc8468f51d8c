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
#include <cstring>
#include <string>

#include "platform/error_numbers.h"
#include "platform/file_store.h"
#include "platform/host/file_beside.h"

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
  explicit DiskFileStore(std::string folder) : folder_(std::move(folder)) {
    if (!folder_.empty() && folder_.back() != '/') folder_ += '/';
  }
  ~DiskFileStore() override { Abandon(); }

  int Open(std::string_view name, FilePurpose purpose) override {
    problem_.clear();
    if (name.empty()) return Fail(error::kBadFileName, "the file has no name");
    if (name.find('/') != std::string_view::npos)
      return Fail(error::kBadFileName, "a file of the program lies in its folder; no '/'");
    name_ = folder_ + std::string(name);
    switch (purpose) {
      case FilePurpose::ReadSequential: return OpenExisting(O_RDONLY);
      case FilePurpose::WriteSequential: return OpenExisting(O_WRONLY | O_CREAT | O_TRUNC);
      case FilePurpose::ReadWrite: return OpenExisting(O_RDWR | O_CREAT);
      case FilePurpose::Replace: return OpenReplacement();
    }
    return error::kBadFileNameOrNumber;
  }

  int WriteAt(std::int64_t position, std::string_view bytes) override {
    const int fd = Descriptor();
    if (fd < 0) return error::kBadFileNameOrNumber;
    if (position < 1) return error::kBadFileNameOrNumber;
    std::size_t done = 0;
    while (done < bytes.size()) {
      const ssize_t n = ::pwrite(fd, bytes.data() + done, bytes.size() - done,
                                 static_cast<off_t>(position - 1 + done));
      if (n < 0) {
        if (errno == EINTR) continue;
        failed_ = true;
        return FailWithErrno(errno);
      }
      done += static_cast<std::size_t>(n);
    }
    return 0;
  }

  int ReadAt(std::int64_t position, int length, std::string& out) override {
    out.clear();
    const int fd = Descriptor();
    if (fd < 0) return error::kBadFileNameOrNumber;
    if (position < 1 || length < 0) return error::kBadFileNameOrNumber;
    out.resize(static_cast<std::size_t>(length));
    std::size_t done = 0;
    while (done < out.size()) {
      const ssize_t n = ::pread(fd, out.data() + done, out.size() - done,
                                static_cast<off_t>(position - 1 + done));
      if (n < 0) {
        if (errno == EINTR) continue;
        out.clear();
        return FailWithErrno(errno);
      }
      if (n == 0) break;
      done += static_cast<std::size_t>(n);
    }
    out.resize(done);
    return 0;
  }

  int Close() override {
    if (replacement_.IsOpen()) {
      if (failed_) {
        replacement_.Discard();
        return error::kDeviceIo;
      }
      const int e = replacement_.Replace();
      return e == 0 ? 0 : FailWithErrno(e);
    }
    if (fd_ < 0) return 0;
    const int result = ::close(fd_) == 0 ? 0 : FailWithErrno(errno);
    fd_ = -1;
    return result;
  }

  void Abandon() override {
    replacement_.Discard();
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

  bool IsOpen() const override { return Descriptor() >= 0; }
  std::string LastProblem() const override { return problem_; }

 private:
  // Opens a regular file (never blocking on a pipe or device that has the name). Names from
  // DOS disks may have been copied in lower case: reading falls back to a case-blind match.
  int OpenExisting(int flags) {
    std::string path = name_;
    fd_ = ::open(path.c_str(), flags | O_CLOEXEC | O_NONBLOCK, 0666);
    if (fd_ < 0 && errno == ENOENT && (flags & O_CREAT) == 0) {
      path = CaseBlindMatch(folder_, name_.substr(folder_.size()));
      if (!path.empty())
        fd_ = ::open(path.c_str(), flags | O_CLOEXEC | O_NONBLOCK, 0666);
      else
        errno = ENOENT;
    }
    if (fd_ < 0) return FailWithErrno(errno);
    struct stat st {};
    if (fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
      ::close(fd_);
      fd_ = -1;
      return Fail(error::kPathFileAccess, NotAFile(st));
    }
    ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) & ~O_NONBLOCK);
    return 0;
  }

  static std::string CaseBlindMatch(const std::string& folder, const std::string& name) {
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!dir) return {};
    std::string found;
    while (const dirent* e = ::readdir(dir)) {
      if (::strcasecmp(e->d_name, name.c_str()) == 0) {
        found = folder + e->d_name;
        break;
      }
    }
    ::closedir(dir);
    return found;
  }

  // A fresh neighbour of the target, so that the final rename is atomic. A link is followed
  // to the file it names, and a file that may not be written stays protected.
  int OpenReplacement() {
    std::string target = name_;
    struct stat st {};
    const bool exists = ::stat(name_.c_str(), &st) == 0;
    if (exists) {
      if (!S_ISREG(st.st_mode)) return Fail(error::kPathFileAccess, NotAFile(st));
      if (::access(name_.c_str(), W_OK) != 0) return FailWithErrno(errno);
      char resolved[PATH_MAX];
      if (::realpath(name_.c_str(), resolved)) target = resolved;
    }
    if (const int e = replacement_.Create(target)) {
      // The file itself may be writable, but a save never rewrites it in place: a failure
      // half-way would lose it.
      if (exists && (e == EACCES || e == EPERM || e == EROFS))
        return Fail(
            FileErrorNumber(e),
            "the folder is not writable; a save needs to create its new file beside " + name_);
      return FailWithErrno(e);
    }
    if (exists) ::fchmod(Descriptor(), st.st_mode & 07777);  // the file keeps its permissions
    failed_ = false;
    return 0;
  }

  int Fail(int number, std::string words) {
    problem_ = std::move(words);
    return number;
  }
  int FailWithErrno(int e) { return Fail(FileErrorNumber(e), std::strerror(e)); }
  static std::string NotAFile(const struct stat& st) {
    return S_ISDIR(st.st_mode) ? "it is a folder" : "it is not a regular file";
  }

  int Descriptor() const { return replacement_.IsOpen() ? replacement_.Descriptor() : fd_; }

  std::string folder_;  // "" for the current folder, else ending in '/'
  int fd_ = -1;         // a file opened in place
  FileBeside replacement_;
  std::string name_;
  bool failed_ = false;
  std::string problem_;  // the words for the last failure
};

}  // namespace

std::unique_ptr<FileStore> MakeDiskFileStore(const std::string& folder) {
  return std::make_unique<DiskFileStore>(folder);
}

}  // namespace ovcurve
