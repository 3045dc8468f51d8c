#include "platform/memory_file_store.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/file_store.h"
#include "platform/host/disk_file_store.h"
#include "tests/support/file_bytes.h"
#include "tests/support/temp_dir.h"

namespace ovcurve {
namespace {

using testing::TempDir;

// One step of a run on a file service.
struct Step {
  enum Kind { Open, Write, Read, Close, Abandon } kind;
  std::string name = {};                              // Open
  FilePurpose purpose = FilePurpose::ReadSequential;  // Open
  long long position = 1;                             // Write, Read
  std::string bytes = {};                             // Write
  int length = 0;                                     // Read
};

Step OpenFor(std::string name, FilePurpose purpose) {
  return {.kind = Step::Open, .name = std::move(name), .purpose = purpose};
}
Step WriteAt(long long position, std::string bytes) {
  return {.kind = Step::Write, .position = position, .bytes = std::move(bytes)};
}
Step ReadAt(long long position, int length) {
  return {.kind = Step::Read, .position = position, .length = length};
}
const Step kClose{.kind = Step::Close};
const Step kAbandon{.kind = Step::Abandon};

// What each step gave (its error number, the bytes read, whether a file is open after it).
std::vector<std::string> RunSteps(FileStore& files, const std::vector<Step>& steps) {
  std::vector<std::string> results;
  for (const Step& s : steps) {
    std::string out;
    int e = 0;
    switch (s.kind) {
      case Step::Open: e = files.Open(s.name, s.purpose); break;
      case Step::Write: e = files.WriteAt(s.position, s.bytes); break;
      case Step::Read: e = files.ReadAt(s.position, s.length, out); break;
      case Step::Close: e = files.Close(); break;
      case Step::Abandon: files.Abandon(); break;
    }
    results.push_back(std::to_string(e) + " [" + out + "] " + (files.IsOpen() ? "open" : "shut"));
  }
  return results;
}

// The files in memory stand in for the disk in the tests and fuzzers: every run below must
// give the same results and leave the same files on both.
TEST(MemoryFileStore, BehavesAsTheDiskDoes) {
  const std::map<std::string, std::string> start = {{"OLD.OV1", "old bytes"},
                                                    {"lower.ov1", "lower"}};
  const std::vector<std::vector<Step>> runs = {
      // Reading: a missing file, a name in another case, past the end, bad positions.
      {OpenFor("MISSING.OV1", FilePurpose::ReadSequential), ReadAt(1, 4)},
      {OpenFor("OLD.OV1", FilePurpose::ReadSequential), ReadAt(1, 3), ReadAt(5, 100), ReadAt(20, 2),
       ReadAt(0, 1), ReadAt(1, -1), WriteAt(1, "x"), kClose, kClose},
      {OpenFor("LOWER.OV1", FilePurpose::ReadSequential), ReadAt(1, 10), kClose},
      {OpenFor("Old.Ov1", FilePurpose::ReadSequential), ReadAt(1, 10), kAbandon},
      // Names the disk refuses.
      {OpenFor("", FilePurpose::ReadWrite), OpenFor("A/B.OV1", FilePurpose::WriteSequential)},
      // Writing in place: shown at once, a gap filled with zero bytes, kept when abandoned.
      {OpenFor("OLD.OV1", FilePurpose::WriteSequential), ReadAt(1, 3), WriteAt(3, "ab"), kAbandon},
      {OpenFor("NEW.OV1", FilePurpose::ReadWrite), WriteAt(2, "xyz"), ReadAt(1, 10),
       WriteAt(0, "no"), kClose, OpenFor("NEW.OV1", FilePurpose::ReadSequential), ReadAt(1, 9)},
      {OpenFor("OLD.OV1", FilePurpose::ReadWrite), WriteAt(5, "B"), ReadAt(1, 20), kClose},
      // The case-blind match is for reading only: writing makes a file of the name given.
      {OpenFor("LOWER.OV1", FilePurpose::WriteSequential), WriteAt(1, "UP"), kClose},
      // Replacing: the old file stays until a clean close; an abandoned one leaves no trace.
      {OpenFor("OLD.OV1", FilePurpose::Replace), WriteAt(2, "new"), ReadAt(1, 9), kAbandon,
       OpenFor("OLD.OV1", FilePurpose::ReadSequential), ReadAt(1, 20), kClose},
      {OpenFor("OLD.OV1", FilePurpose::Replace), WriteAt(1, "new"), kClose,
       OpenFor("OLD.OV1", FilePurpose::ReadSequential), ReadAt(1, 20), kClose},
      {OpenFor("FRESH.OV1", FilePurpose::Replace), WriteAt(1, "f"), kAbandon},
      // Nothing open.
      {WriteAt(1, "x"), ReadAt(1, 1), kClose},
  };
  for (std::size_t i = 0; i < runs.size(); ++i) {
    SCOPED_TRACE("run " + std::to_string(i));
    TempDir dir;
    for (const auto& [name, bytes] : start) testing::WriteFileBytes(dir.path() / name, bytes);
    auto memory = std::make_shared<FileMap>(start);
    const auto onDisk = RunSteps(*MakeDiskFileStore(dir.path().string()), runs[i]);
    MemoryFileStore inMemory(memory);
    EXPECT_EQ(RunSteps(inMemory, runs[i]), onDisk);
    std::map<std::string, std::string> diskFiles;
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
      diskFiles[e.path().filename().string()] = testing::ReadWholeFile(e.path());
    EXPECT_EQ(*memory, diskFiles);
  }
}

}  // namespace
}  // namespace ovcurve
