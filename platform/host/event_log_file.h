#pragma once
// The event record as a JSON Lines file, written whole or not at all: a regular file (or a
// new one) is written beside its name and takes it at the end of the run; anything else (a
// pipe, a terminal, a device) is written as the run goes.
#include <string>
#include <string_view>

#include "errors/error_or.h"
#include "platform/event_log.h"
#include "platform/host/file_beside.h"

namespace ovcurve {

class JsonLinesFile final : public EventSink {
 public:
  JsonLinesFile() = default;
  ~JsonLinesFile() override;  // an unfinished record is discarded
  JsonLinesFile(const JsonLinesFile&) = delete;
  JsonLinesFile& operator=(const JsonLinesFile&) = delete;

  // Opens the record at `path`, or tells why it cannot be; a FIFO that no program reads is
  // refused.
  ErrorOr<void> Open(const std::string& path);
  void Take(std::string_view line) override;
  // Completes the record, or tells why some of it was lost (the file then keeps what it had).
  ErrorOr<void> Finish();

 private:
  void Flush();
  // Keeps the first failure's error number.
  void Fail(int error);
  Failure Lost() const;

  FileBeside file_;
  int direct_ = -1;  // the descriptor of a target that is not a regular file
  std::string pending_;
  bool failed_ = false;
  int error_ = 0;  // of the first failure
  std::string path_;
};

}  // namespace ovcurve
