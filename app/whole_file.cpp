#include "app/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace ovcurve {

namespace {

std::string Failed(const std::string& what, const std::string& path) {
  return "cannot " + what + " " + path + ": " + std::strerror(errno);
}

// Files the user makes get the permissions the user's mask allows, not mkstemp's 0600.
void UsualPermissions(int fd) {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  (void)::fchmod(fd, 0666 & ~mask);
}

bool Flush(const std::string& path, std::string& problem) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0 || ::fsync(fd) != 0) {
    problem = Failed("write", path);
    if (fd >= 0) ::close(fd);
    return false;
  }
  ::close(fd);
  return true;
}

}  // namespace

bool WriteWholeFile(const std::string& path,
                    const std::function<bool(const std::string&, std::string&)>& write,
                    std::string& problem) {
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) {
    problem = "cannot write " + path + ": it is a folder";
    return false;
  }
  const std::filesystem::path target(path);
  const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
  std::string pattern = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  const int fd = ::mkstemp(name.data());
  if (fd < 0) {
    problem = Failed("write", path);
    return false;
  }
  UsualPermissions(fd);
  ::close(fd);
  const std::string temporary(name.data());
  const bool done = write(temporary, problem) && Flush(temporary, problem);
  if (done && ::rename(temporary.c_str(), path.c_str()) == 0) {
    // The new name itself lasts only once the folder is on the disk too.
    (void)Flush(folder.string(), problem);
    return true;
  }
  if (done) problem = Failed("write", path);
  ::unlink(temporary.c_str());
  return false;
}

bool WriteStandardOutput(const std::string& bytes, std::string& problem) {
  if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size() &&
      std::fflush(stdout) == 0)
    return true;
  problem = Failed("write", "the standard output");
  return false;
}

bool WriteWholeOutput(const std::string& path, const std::string& suffix,
                      const std::function<bool(const std::string&, std::string&)>& write,
                      std::string& problem) {
  if (path != "-") return WriteWholeFile(path, write, problem);
  const char* folder = std::getenv("TMPDIR");
  std::string pattern =
      std::string(folder && *folder ? folder : "/tmp") + "/ovcurve-XXXXXX" + suffix;
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  const int fd = ::mkstemps(name.data(), static_cast<int>(suffix.size()));
  if (fd < 0) {
    problem = Failed("write", "a temporary file for the standard output");
    return false;
  }
  ::close(fd);
  const std::string temporary(name.data());
  std::string bytes;
  bool done = write(temporary, problem);
  if (done) {
    std::ifstream in(temporary, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (!in.is_open() || in.bad()) {
      problem = "cannot read back " + temporary;
      done = false;
    }
  }
  ::unlink(temporary.c_str());
  return done && WriteStandardOutput(bytes, problem);
}

}  // namespace ovcurve
