#pragma once
// Bytes an output sets aside on disk while it is made, read back when it is written: an
// unnamed file (O_TMPFILE, or a name removed as soon as it is made), so that nothing is left
// behind however the run ends. It goes beside the output, on the disk the output goes to,
// or else in TMPDIR or /tmp (an output that is a device, a FIFO or the standard output).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "errors/error_or.h"

namespace ovcurve {

class ScratchFile {
 public:
  ScratchFile() = default;
  ScratchFile(const ScratchFile&) = delete;
  ScratchFile& operator=(const ScratchFile&) = delete;
  ~ScratchFile();

  // Opens the file for an output named `outputPath`; the reason when no folder takes one.
  ErrorOr<void> Open(const std::string& outputPath);
  // Appends bytes; false once anything failed (the reason in Problem()).
  bool Append(std::string_view bytes);
  // Reads `size` bytes from `offset` into `out`; false when they cannot be read.
  bool Read(std::uint64_t offset, void* out, std::size_t size);
  // Bytes appended so far.
  std::uint64_t Size() const { return size_; }
  const std::string& Problem() const { return problem_; }

 private:
  bool Fail(const std::string& what, int error);

  int fd_ = -1;
  std::uint64_t size_ = 0;
  bool failed_ = false;
  std::string problem_;
};

}  // namespace ovcurve
