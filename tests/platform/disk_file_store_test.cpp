#include "platform/host/disk_file_store.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <set>

#include "platform/error_numbers.h"
#include "platform/file_store.h"
#include "tests/support/file_bytes.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

namespace ovcurve {
namespace {

using testing::EndedProcess;
using testing::ReadWholeFile;
using testing::TempDir;

class DiskFiles : public ::testing::Test {
 protected:
  void Make(const char* name, const std::string& content) {
    std::FILE* f = std::fopen(name, "wb");
    std::fwrite(content.data(), 1, content.size(), f);
    std::fclose(f);
  }
  TempDir dir_{TempDir::Current::Enter};
  std::unique_ptr<FileStore> files_ = MakeDiskFileStore();
};

TEST_F(DiskFiles, ThreePurposes) {
  EXPECT_EQ(files_->Open("MISSING.OV1", FilePurpose::ReadSequential), error::kFileNotFound);
  EXPECT_FALSE(files_->IsOpen());

  Make("A.OV1", "old contents that are long");
  ASSERT_EQ(files_->Open("A.OV1", FilePurpose::WriteSequential), 0);
  EXPECT_EQ(files_->Close(), 0);
  EXPECT_EQ(ReadWholeFile("A.OV1"), "") << "sequential writing empties the file";

  ASSERT_EQ(files_->Open("B.OV1", FilePurpose::ReadWrite), 0) << "created when missing";
  EXPECT_EQ(files_->WriteAt(3, "cd"), 0);
  EXPECT_EQ(files_->WriteAt(1, "ab"), 0);
  std::string got;
  EXPECT_EQ(files_->ReadAt(2, 10, got), 0);
  EXPECT_EQ(got, "bcd") << "reading stops at the end of the file";
  EXPECT_EQ(files_->Close(), 0);
  EXPECT_EQ(ReadWholeFile("B.OV1"), "abcd");
}

TEST_F(DiskFiles, AReplacementAppearsOnlyWhenClosedWhole) {
  Make("KEEP.OV1", "the old settings, longer than the new ones");
  ASSERT_EQ(files_->Open("KEEP.OV1", FilePurpose::Replace), 0);
  EXPECT_EQ(files_->WriteAt(1, "new"), 0);
  EXPECT_EQ(ReadWholeFile("KEEP.OV1"), "the old settings, longer than the new ones");
  files_->Abandon();
  EXPECT_EQ(ReadWholeFile("KEEP.OV1"), "the old settings, longer than the new ones");

  ASSERT_EQ(files_->Open("KEEP.OV1", FilePurpose::Replace), 0);
  EXPECT_EQ(files_->WriteAt(1, "new"), 0);
  EXPECT_EQ(files_->Close(), 0);
  EXPECT_EQ(ReadWholeFile("KEEP.OV1"), "new");
  // No temporary file is left behind either way.
  int entries = 0;
  for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(".")) ++entries;
  EXPECT_EQ(entries, 1);
}

TEST_F(DiskFiles, NamesStayInTheCurrentDirectory) {
  EXPECT_EQ(files_->Open("../ESCAPE.OV1", FilePurpose::ReadWrite), error::kBadFileName);
  EXPECT_EQ(files_->Open("", FilePurpose::ReadWrite), error::kBadFileName);
  std::filesystem::create_directory("DIR.OV1");
  EXPECT_NE(files_->Open("DIR.OV1", FilePurpose::ReadSequential), 0);
  EXPECT_FALSE(files_->IsOpen());
}

TEST_F(DiskFiles, OnlyRegularFilesOpenAndNothingBlocks) {
  ASSERT_EQ(mkfifo("PIPE.OV1", 0666), 0);
  EXPECT_EQ(files_->Open("PIPE.OV1", FilePurpose::ReadSequential), error::kPathFileAccess);
  EXPECT_EQ(files_->Open("PIPE.OV1", FilePurpose::Replace), error::kPathFileAccess);
  EXPECT_FALSE(files_->IsOpen());
}

TEST_F(DiskFiles, ReadingFindsANameCopiedInLowerCase) {
  Make("motor1.ov1", "from a DOS disk");
  ASSERT_EQ(files_->Open("MOTOR1.OV1", FilePurpose::ReadSequential), 0);
  std::string got;
  EXPECT_EQ(files_->ReadAt(1, 100, got), 0);
  EXPECT_EQ(got, "from a DOS disk");
  EXPECT_EQ(files_->Close(), 0);
}

TEST_F(DiskFiles, AReplacementFollowsALinkAndKeepsThePermissions) {
  std::filesystem::create_directory("store");
  Make("store/REAL.OV1", "old");
  ::chmod("store/REAL.OV1", 0640);
  std::filesystem::create_symlink("store/REAL.OV1", "LINK.OV1");
  ASSERT_EQ(files_->Open("LINK.OV1", FilePurpose::Replace), 0);
  EXPECT_EQ(files_->WriteAt(1, "new"), 0);
  EXPECT_EQ(files_->Close(), 0);
  EXPECT_TRUE(std::filesystem::is_symlink("LINK.OV1"));
  EXPECT_EQ(ReadWholeFile("store/REAL.OV1"), "new");
  struct stat st {};
  ASSERT_EQ(::stat("store/REAL.OV1", &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  if (::geteuid() != 0) {  // the superuser may write any file
    ::chmod("store/REAL.OV1", 0444);
    EXPECT_EQ(files_->Open("LINK.OV1", FilePurpose::Replace), error::kPermissionDenied);
    EXPECT_EQ(ReadWholeFile("store/REAL.OV1"), "new");
  }
}

TEST_F(DiskFiles, ASaveRemovesTheTemporaryFilesOfKilledSaves) {
  Make("KEEP.OV1", "old");
  const std::string ended = std::to_string(EndedProcess());
  const std::string running = "1";  // the first process runs as long as the machine
  Make((".KEEP.OV1." + ended + ".0.tmp").c_str(), "from a killed save");
  Make((".KEEP.OV1." + ended + ".7.tmp").c_str(), "from a killed save");
  Make((".KEEP.OV1." + running + ".0.tmp").c_str(), "a save under way elsewhere");
  Make((".KEEP.OV1." + running + ".1.tmp").c_str(), "left two days ago");
  const auto twoDaysAgo = std::filesystem::file_time_type::clock::now() - std::chrono::hours(48);
  std::filesystem::last_write_time(".KEEP.OV1." + running + ".1.tmp", twoDaysAgo);
  Make((".OTHER.OV1." + ended + ".0.tmp").c_str(), "another file's");
  Make((".KEEP.OV1." + ended + ".x.tmp").c_str(), "not of the program's naming");

  ASSERT_EQ(files_->Open("KEEP.OV1", FilePurpose::Replace), 0);
  EXPECT_EQ(files_->WriteAt(1, "new"), 0);
  EXPECT_EQ(files_->Close(), 0);
  std::set<std::string> left;
  for (const auto& e : std::filesystem::directory_iterator(".")) left.insert(e.path().filename());
  EXPECT_EQ(left, (std::set<std::string>{"KEEP.OV1", ".KEEP.OV1." + running + ".0.tmp",
                                         ".OTHER.OV1." + ended + ".0.tmp",
                                         ".KEEP.OV1." + ended + ".x.tmp"}));
  EXPECT_EQ(ReadWholeFile("KEEP.OV1"), "new");
}

TEST(FileErrorNumbers, ErrnoToRunTimeError) {
  EXPECT_EQ(FileErrorNumber(ENOENT), 53);
  EXPECT_EQ(FileErrorNumber(ENOSPC), 61);
  EXPECT_EQ(FileErrorNumber(EACCES), 70);
  EXPECT_EQ(FileErrorNumber(EROFS), 70);
  EXPECT_EQ(FileErrorNumber(EIO), 57);
  EXPECT_EQ(FileErrorNumber(ENOTDIR), 76);
  EXPECT_EQ(FileErrorNumber(EMFILE), 67);
  EXPECT_EQ(FileErrorNumber(EXDEV), 75);
}

}  // namespace
}  // namespace ovcurve
