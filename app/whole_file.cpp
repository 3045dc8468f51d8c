#include "app/whole_file.h"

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

// The bytes `write` puts in a private temporary file whose name ends in `suffix`.
bool WrittenBytes(const std::string& suffix,
                  const std::function<bool(const std::string&, std::string&)>& write,
                  std::string& bytes, std::string& problem) {
  const char* folder = std::getenv("TMPDIR");
  std::string pattern =
      std::string(folder && *folder ? folder : "/tmp") + "/ovcurve-XXXXXX" + suffix;
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  const int fd = ::mkstemps(name.data(), static_cast<int>(suffix.size()));
  if (fd < 0) {
    problem = Failed("write", "a temporary file");
    return false;
  }
  ::close(fd);
  const std::string temporary(name.data());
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
  return done;
}

}  // namespace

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
  const std::string ending =
      path == "-" ? suffix : std::filesystem::path(path).extension().string();
  std::string bytes;
  if (!WrittenBytes(ending, write, bytes, problem)) return false;
  return path == "-" ? WriteStandardOutput(bytes, problem) : WriteWholeFile(path, bytes, problem);
}

}  // namespace ovcurve
