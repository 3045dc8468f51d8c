#include "platform/output_file/scratch_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace ovcurve {
namespace {

// An unnamed file in `folder`: O_TMPFILE where the file system has it, else a fresh name
// that is removed at once. -1 (errno set) when the folder takes none.
int OpenUnnamed(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  if (fd >= 0 || (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)) return fd;
  std::string pattern = folder + "/.ovcurve-scratch-XXXXXX";
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  const int named = ::mkostemp(name.data(), O_CLOEXEC);
  if (named >= 0) ::unlink(name.data());
  return named;
}

// The folder of `path`: what comes before its last slash, or the working folder.
std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

}  // namespace

ScratchFile::~ScratchFile() {
  if (fd_ >= 0) ::close(fd_);
}

bool ScratchFile::Fail(const std::string& what, int error) {
  if (!failed_) problem_ = what + ": " + std::strerror(error);
  failed_ = true;
  return false;
}

ErrorOr<void> ScratchFile::Open(const std::string& outputPath) {
  std::vector<std::string> folders;
  if (outputPath != "-") folders.push_back(FolderOf(outputPath));
  const char* tmpdir = std::getenv("TMPDIR");
  if (tmpdir && *tmpdir) folders.emplace_back(tmpdir);
  folders.emplace_back("/tmp");
  int error = 0;
  for (const std::string& folder : folders) {
    fd_ = OpenUnnamed(folder);
    if (fd_ >= 0) return {};
    if (error == 0) error = errno;
  }
  return Failure(std::string("no folder takes its scratch file (beside it, TMPDIR, /tmp): ") +
                 std::strerror(error));
}

bool ScratchFile::Append(std::string_view bytes) {
  if (failed_) return false;
  if (fd_ < 0) return Fail("its scratch file is not open", EBADF);
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return Fail("cannot keep its pages in its scratch file", n < 0 ? errno : ENOSPC);
    size_ += static_cast<std::uint64_t>(n);
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

bool ScratchFile::Read(std::uint64_t offset, void* out, std::size_t size) {
  if (failed_ || fd_ < 0) return false;
  auto* at = static_cast<char*>(out);
  while (size > 0) {
    const ssize_t n = ::pread(fd_, at, size, static_cast<off_t>(offset));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return Fail("cannot read back its scratch file", n < 0 ? errno : EIO);
    at += n;
    offset += static_cast<std::uint64_t>(n);
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace ovcurve
