#pragma once
// A file service that fails at a chosen step, for the disk errors a real disk cannot be made
// to give on demand. It wraps another service (the real disk, or files in memory) and adds
// only the fault: the n-th Open, WriteAt, ReadAt or Close of the run gives the chosen error
// and does nothing, as the file service promises of a failed operation. After a failed
// write the file is spoilt, as the disk's own would be: closing it abandons it and fails. A
// failed Close abandons the file too, as a disk that fills up while the last bytes are
// flushed would leave it.
#include <memory>
#include <string>
#include <utility>

#include "platform/error_numbers.h"
#include "platform/file_store.h"
#include "platform/memory_file_store.h"

namespace ovcurve::testing {

// The fault to make, and what the test reads back afterwards; shared with the store, which
// the machine owns.
struct FaultState {
  FileMap files;        // the files, when the store keeps them in memory
  int steps = 0;        // operations so far: each Open, WriteAt, ReadAt and Close is one
  int failAtStep = -1;  // the step that fails (1-based), or -1
  int failError = error::kDiskFull;
  bool open = false;  // a file is open
};

class FaultFileStore final : public FileStore {
 public:
  FaultFileStore(std::unique_ptr<FileStore> inner, std::shared_ptr<FaultState> state)
      : inner_(std::move(inner)), s_(std::move(state)) {}
  // Over files in memory: state->files.
  explicit FaultFileStore(std::shared_ptr<FaultState> state)
      : FaultFileStore(
            std::make_unique<MemoryFileStore>(std::shared_ptr<FileMap>(state, &state->files)),
            state) {}

  int Open(std::string_view name, FilePurpose purpose) override {
    if (Fails()) return s_->failError;
    spoilt_ = false;
    const int e = inner_->Open(name, purpose);
    s_->open = inner_->IsOpen();
    return e;
  }
  int WriteAt(std::int64_t position, std::string_view bytes) override {
    if (Fails()) {
      spoilt_ = true;
      return s_->failError;
    }
    return inner_->WriteAt(position, bytes);
  }
  int ReadAt(std::int64_t position, int length, std::string& out) override {
    if (Fails()) {
      out.clear();
      return s_->failError;
    }
    return inner_->ReadAt(position, length, out);
  }
  int Close() override {
    const bool spoilt = std::exchange(spoilt_, false);
    const bool fails = Fails();
    s_->open = false;
    if (fails || spoilt) {
      inner_->Abandon();
      return fails ? s_->failError : error::kDeviceIo;
    }
    return inner_->Close();
  }
  void Abandon() override {
    spoilt_ = false;
    s_->open = false;
    inner_->Abandon();
  }
  bool IsOpen() const override { return inner_->IsOpen(); }

 private:
  bool Fails() { return ++s_->steps == s_->failAtStep; }

  std::unique_ptr<FileStore> inner_;
  std::shared_ptr<FaultState> s_;
  bool spoilt_ = false;
};

}  // namespace ovcurve::testing
