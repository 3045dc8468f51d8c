#pragma once
// A file service in memory, over a map of names to contents that the test keeps: it keeps
// the service's promises (a replacement appears only on a clean close) without a disk.
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "platform/error_numbers.h"
#include "platform/file_store.h"

namespace ovcurve::testing {

using FileMap = std::map<std::string, std::string>;

class MemoryFileStore final : public FileStore {
 public:
  explicit MemoryFileStore(std::shared_ptr<FileMap> files) : files_(std::move(files)) {}

  int Open(std::string_view name, FilePurpose purpose) override {
    name_ = std::string(name);
    purpose_ = purpose;
    const auto found = files_->find(name_);
    const bool exists = found != files_->end();
    switch (purpose) {
      case FilePurpose::ReadSequential:
        if (!exists) return error::kFileNotFound;
        content_ = found->second;
        break;
      case FilePurpose::WriteSequential:
        content_.clear();
        (*files_)[name_].clear();
        break;
      case FilePurpose::ReadWrite: content_ = exists ? found->second : ""; break;
      case FilePurpose::Replace: content_.clear(); break;
    }
    open_ = true;
    return 0;
  }

  int WriteAt(std::int64_t position, std::string_view bytes) override {
    const auto at = static_cast<std::size_t>(position - 1);
    if (content_.size() < at + bytes.size()) content_.resize(at + bytes.size(), '\0');
    content_.replace(at, bytes.size(), bytes);
    if (purpose_ != FilePurpose::Replace) (*files_)[name_] = content_;
    return 0;
  }

  int ReadAt(std::int64_t position, int length, std::string& out) override {
    out.clear();
    const auto at = static_cast<std::size_t>(position - 1);
    if (at < content_.size()) out = content_.substr(at, static_cast<std::size_t>(length));
    return 0;
  }

  int Close() override {
    if (open_ && purpose_ == FilePurpose::Replace) (*files_)[name_] = content_;
    open_ = false;
    return 0;
  }

  void Abandon() override { open_ = false; }
  bool IsOpen() const override { return open_; }

 private:
  std::shared_ptr<FileMap> files_;
  std::string name_;
  std::string content_;
  FilePurpose purpose_ = FilePurpose::ReadSequential;
  bool open_ = false;
};

}  // namespace ovcurve::testing
