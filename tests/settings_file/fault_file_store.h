#pragma once
// A file service in memory that can fail at any chosen step, for the disk errors a real
// disk cannot be made to give on demand. Replace keeps the old contents until a clean close.
#include <map>
#include <memory>
#include <string>

#include "platform/error_numbers.h"
#include "platform/file_store.h"

namespace ovcurve::testing {

struct FaultState {
  std::map<std::string, std::string> files;
  int steps = 0;         // operations so far: each Open, WriteAt, ReadAt and Close is one
  int failAtStep = -1;   // the step that fails (1-based), or -1
  int failError = error::kDiskFull;
  bool open = false;
  int opens = 0, closes = 0;
};

class FaultFileStore final : public FileStore {
 public:
  explicit FaultFileStore(std::shared_ptr<FaultState> state) : s_(std::move(state)) {}

  int Open(std::string_view name, FilePurpose purpose) override {
    if (const int e = Step()) return e;
    name_ = std::string(name);
    purpose_ = purpose;
    const bool exists = s_->files.count(name_) != 0;
    switch (purpose) {
      case FilePurpose::ReadSequential:
        if (!exists) return error::kFileNotFound;
        content_ = s_->files[name_];
        break;
      case FilePurpose::WriteSequential: content_.clear(); s_->files[name_] = ""; break;
      case FilePurpose::ReadWrite: content_ = exists ? s_->files[name_] : ""; break;
      case FilePurpose::Replace: content_.clear(); break;
    }
    failed_ = false;
    s_->open = true;
    ++s_->opens;
    return 0;
  }

  int WriteAt(std::int64_t position, std::string_view bytes) override {
    if (const int e = Step()) {
      failed_ = true;
      return e;
    }
    const auto at = static_cast<std::size_t>(position - 1);
    if (content_.size() < at + bytes.size()) content_.resize(at + bytes.size(), '\0');
    content_.replace(at, bytes.size(), bytes);
    if (purpose_ != FilePurpose::Replace) s_->files[name_] = content_;
    return 0;
  }

  int ReadAt(std::int64_t position, int length, std::string& out) override {
    out.clear();
    if (const int e = Step()) return e;
    const auto at = static_cast<std::size_t>(position - 1);
    if (at < content_.size()) out = content_.substr(at, static_cast<std::size_t>(length));
    return 0;
  }

  int Close() override {
    const int e = Step();
    s_->open = false;
    ++s_->closes;
    if (purpose_ == FilePurpose::Replace && !e && !failed_) s_->files[name_] = content_;
    if (!e && failed_ && purpose_ == FilePurpose::Replace) return error::kDeviceIo;
    return e;
  }

  void Abandon() override { s_->open = false; }
  bool IsOpen() const override { return s_->open; }

 private:
  int Step() {
    ++s_->steps;
    return s_->steps == s_->failAtStep ? s_->failError : 0;
  }

  std::shared_ptr<FaultState> s_;
  std::string name_;
  std::string content_;
  FilePurpose purpose_ = FilePurpose::ReadSequential;
  bool failed_ = false;
};

}  // namespace ovcurve::testing
