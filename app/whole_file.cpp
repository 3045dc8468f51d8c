#include "app/whole_file.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <vector>

#include "app/console_text.h"
#include "platform/output_file/output_file.h"

namespace ovcurve {

namespace {

// The failure the call just made left in errno.
Failure Failed(const std::string& what, const std::string& path) {
  return Failure("cannot " + what + " " + path + ": " + std::strerror(errno));
}

// Bytes read from the temporary file and written on at a time: a PDF of any size passes
// through this much memory.
constexpr std::size_t kCopyBytes = 64 * 1024;

// A private temporary file whose name ends in `suffix`, filled by `write`; its name, or the
// reason (the file is gone then).
ErrorOr<std::string> WrittenFile(const std::string& suffix,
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
  if (auto written = write(temporary); !written) {
    ::unlink(temporary.c_str());
    return Failure(written.Reason());
  }
  return temporary;
}

// The bytes of `temporary`, a piece at a time, to `to`; false when `to` refuses one. The
// reason when the file cannot be read.
ErrorOr<void> CopyFile(const std::string& temporary,
                       const std::function<bool(std::string_view)>& to) {
  std::ifstream in(temporary, std::ios::binary);
  if (!in.is_open()) return Failure("cannot read back " + temporary);
  std::vector<char> chunk(kCopyBytes);
  while (in) {
    in.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
    const auto got = static_cast<std::size_t>(in.gcount());
    if (got > 0 && !to({chunk.data(), got})) return {};
  }
  if (in.bad()) return Failure("cannot read back " + temporary);
  return {};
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
  const auto temporary = WrittenFile(ending, write);
  if (!temporary) return Failure(temporary.Reason());
  ErrorOr<void> copied;
  if (path == "-") {
    bool failed = false;
    copied = CopyFile(*temporary, [&failed](std::string_view bytes) {
      failed = std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size();
      return !failed;
    });
    if (copied && (failed || std::fflush(stdout) != 0))
      copied = Failed("write", "the standard output");
  } else {
    OutputFile file;
    if (!file.Open(path)) {
      copied = Failure(file.Problem());
    } else {
      copied = CopyFile(*temporary, [&file](std::string_view bytes) { return file.Write(bytes); });
      if (copied && !file.Commit()) copied = Failure(file.Problem());
    }
  }
  ::unlink(temporary->c_str());
  return copied;
}

}  // namespace ovcurve
