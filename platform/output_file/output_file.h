#pragma once
// An output file written whole or not at all. A regular file (or a name not yet taken) is
// written to a fresh temporary file beside it, which is flushed, checked, synced and renamed
// over the target only when everything was written: on any failure the target is as it was
// and the temporary file is gone, and those that runs killed while writing it left are gone
// too. A link is followed and kept, even one to a name not yet taken. A target that is a
// device or a pipe cannot be replaced by a rename; it is written directly, and a FIFO that no
// program reads is refused. A folder and a loop of links are refused.
#include <cstddef>
#include <string>
#include <string_view>

#include "errors/error_or.h"

namespace ovcurve {

class OutputFile {
 public:
  OutputFile() = default;
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;
  // An uncommitted file is abandoned.
  ~OutputFile();

  // Opens `path` for writing; false (with the reason in Problem()) when it cannot be.
  bool Open(const std::string& path);
  // Appends bytes; false once anything failed (the first failure is kept).
  bool Write(std::string_view bytes);
  // Finishes the writing: flush, sync and close, the file still under its temporary name
  // (a device or pipe is simply closed). False when anything failed.
  bool Close();
  // Gives a closed file another name to be put in place as (a name beside the first).
  bool Retarget(const std::string& path);
  // Finishes the file: closes it if it is not yet closed and renames it into place. False
  // when anything failed, and then nothing is left behind.
  bool Commit();
  // Gives the file up: the temporary file is removed, the target keeps what it had.
  void Abandon();

  bool Failed() const { return failed_; }
  const std::string& Problem() const { return problem_; }
  const std::string& Path() const { return path_; }

 private:
  bool Fail(const std::string& what, int error);
  bool Flush();
  // Where a temporary file for `path` goes and what it replaces; false for a name that a
  // rename cannot put a file in place of.
  bool ChooseTarget(const std::string& path, bool& exists, unsigned& mode);

  int fd_ = -1;
  bool opened_ = false;  // opened and neither committed nor abandoned
  bool direct_ = false;  // a device or a pipe, written in place
  bool failed_ = false;
  std::string path_;    // as given
  std::string target_;  // what the rename replaces (a link's target)
  std::string temp_;
  std::string buffer_;
  std::string problem_;
};

// Writes `bytes` as the whole of `path`, or tells why it could not.
ErrorOr<void> WriteWholeFile(const std::string& path, std::string_view bytes);

}  // namespace ovcurve
