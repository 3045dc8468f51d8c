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

#include "app/console_text.h"
#include "platform/output_file/output_file.h"

namespace ovcurve {

namespace {

// The failure the call just made left in errno.
Failure Failed(const std::string& what, const std::string& path) {
  return Failure("cannot " + what + " " + path + ": " + std::strerror(errno));
}

// The bytes `write` puts in a private temporary file whose name ends in `suffix`.
ErrorOr<std::string> WrittenBytes(const std::string& suffix,
                                  const std::function<ErrorOr<void>(const std::string&)>& write) {
  const char* folder = std::getenv("TMPDIR");
  std::string pattern =
      std::string(folder && *folder ? folder : "/tmp") + "/ovcurve-XXXXXX" + suffix;
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  const int fd = ::mkstemps(name.data(), static_cast<int>(suffix.size()));
  if (fd < 0) return Failed("write", "a temporary file");
  ::close(fd);
  const std::string temporary(name.data());
  ErrorOr<std::string> bytes = std::string();
  if (auto written = write(temporary); !written) {
    bytes = Failure(written.Reason());
  } else {
    std::ifstream in(temporary, std::ios::binary);
    bytes->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (!in.is_open() || in.bad()) bytes = Failure("cannot read back " + temporary);
  }
  ::unlink(temporary.c_str());
  return bytes;
}

}  // namespace

ErrorOr<void> WriteOutput(const std::string& path, std::string_view bytes) {
  if (path == "-") return WriteStandardText(bytes);
  return WriteWholeFile(path, bytes);
}

ErrorOr<void> WriteWholeOutput(const std::string& path, const std::string& suffix,
                               const std::function<ErrorOr<void>(const std::string&)>& write) {
  const std::string ending =
      path == "-" ? suffix : std::filesystem::path(path).extension().string();
  const auto bytes = WrittenBytes(ending, write);
  if (!bytes) return Failure(bytes.Reason());
  return WriteOutput(path, *bytes);
}

}  // namespace ovcurve
