#pragma once
// Files in the current directory, as the program uses them: one open at a time, read or
// written sequentially or by byte position.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace ovcurve {

enum class FilePurpose {
  ReadSequential,   // a missing file fails with 53
  WriteSequential,  // creates the file or empties an existing one
  ReadWrite,        // byte-addressed; creates a missing file
  // Byte-addressed writing of a whole new content that replaces the named file only when
  // the file is closed after every write succeeded; until then, and after any failure, the
  // old file is untouched. Used so that a failed save can never lose a file.
  Replace,
};

class FileStore {
 public:
  virtual ~FileStore() = default;
  // Each returns 0 or the run-time error number of the failure.
  virtual int Open(std::string_view name, FilePurpose purpose) = 0;
  virtual int WriteAt(std::int64_t position, std::string_view bytes) = 0;  // 1-based
  // Reads up to `length` bytes; fewer at the end of the file.
  virtual int ReadAt(std::int64_t position, int length, std::string& out) = 0;
  virtual int Close() = 0;
  // Closes without completing anything: an unfinished replacement is discarded.
  virtual void Abandon() = 0;
  virtual bool IsOpen() const = 0;
  // The system's words for the last failure ("No such file or directory", "it is a folder"),
  // or "" when the store has none beyond the error number.
  virtual std::string LastProblem() const { return {}; }
};

}  // namespace ovcurve
