#pragma once
// Files in memory, over a map of names to contents that its owner keeps: the disk's file
// service without a disk, for tests and fuzzers. It keeps the promises the program relies
// on: a missing file fails to open for reading with 53, a name is found on reading whatever
// its case, writing in place shows at once, a replacement appears only on a clean close, and
// one file is open at a time (opening another abandons the first).
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/file_store.h"

namespace ovcurve {

using FileMap = std::map<std::string, std::string>;

class MemoryFileStore final : public FileStore {
 public:
  explicit MemoryFileStore(std::shared_ptr<FileMap> files);

  int Open(std::string_view name, FilePurpose purpose) override;
  int WriteAt(std::int64_t position, std::string_view bytes) override;
  int ReadAt(std::int64_t position, int length, std::string& out) override;
  int Close() override;
  void Abandon() override;
  bool IsOpen() const override { return open_; }

 private:
  std::string* Content();  // the bytes of the open file: the replacement or the file itself

  std::shared_ptr<FileMap> files_;
  bool open_ = false;
  std::string name_;  // the file as the map names it
  FilePurpose purpose_ = FilePurpose::ReadSequential;
  std::optional<std::string> replacement_;  // the new content of a Replace, until Close
};

}  // namespace ovcurve
