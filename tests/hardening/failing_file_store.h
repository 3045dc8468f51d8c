#pragma once
// The real disk with one operation made to fail: the n-th Open, WriteAt, ReadAt or Close of
// the run gives the chosen error and does nothing, as the file service promises of a failed
// operation. After a failed write the file is spoilt, as the disk's own would be: closing
// it abandons it and fails. A failed Close abandons the file too, as a disk that fills up
// while the last bytes are flushed would leave it.
#include <memory>
#include <string>
#include <utility>

#include "platform/error_numbers.h"
#include "platform/file_store.h"

namespace ovcurve::testing {

class FailingFileStore final : public FileStore {
 public:
  FailingFileStore(std::unique_ptr<FileStore> inner, int failAt, int error)
      : inner_(std::move(inner)), failAt_(failAt), error_(error) {}

  int Open(std::string_view name, FilePurpose purpose) override {
    return Fails() ? error_ : inner_->Open(name, purpose);
  }
  int WriteAt(std::int64_t position, std::string_view bytes) override {
    if (Fails()) {
      spoilt_ = true;
      return error_;
    }
    return inner_->WriteAt(position, bytes);
  }
  int ReadAt(std::int64_t position, int length, std::string& out) override {
    if (Fails()) {
      out.clear();
      return error_;
    }
    return inner_->ReadAt(position, length, out);
  }
  int Close() override {
    const bool spoilt = std::exchange(spoilt_, false);
    if (Fails()) {
      inner_->Abandon();
      return error_;
    }
    if (spoilt) {
      inner_->Abandon();
      return error::kDeviceIo;
    }
    return inner_->Close();
  }
  void Abandon() override {
    spoilt_ = false;
    inner_->Abandon();
  }
  bool IsOpen() const override { return inner_->IsOpen(); }

  int Steps() const { return steps_; }

 private:
  bool Fails() { return ++steps_ == failAt_; }

  std::unique_ptr<FileStore> inner_;
  int failAt_;
  int error_;
  int steps_ = 0;
  bool spoilt_ = false;
};

}  // namespace ovcurve::testing
