// Disk faults at every step of a save and a load inside a whole run of the program: the
// failing command says so, no file is lost or changed, the settings stay as they were, and
// the program goes on to the next command.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "platform/error_numbers.h"
#include "platform/host/printer_destinations.h"
#include "settings_file/settings_record.h"
#include "tests/support/example_settings.h"
#include "tests/support/file_bytes.h"
#include "tests/support/outcome_messages.h"
#include "tests/support/rig.h"
#include "tests/support/temp_dir.h"

namespace ovcurve {
namespace {

using testing::kAtTheMenu;
using testing::kLoaded;
using testing::kLoadFailed;
using testing::kSaved;
using testing::kSaveFailed;
using testing::Rig;
using testing::WriteFileBytes;

// A full disk, a disk error, a write-protected or missing disk, a removed directory.
const int kDiskErrors[] = {error::kDiskFull,     error::kDeviceIo,    error::kPermissionDenied,
                           error::kDiskNotReady, error::kDiskMedia,   error::kPathFileAccess,
                           error::kPathNotFound, error::kTooManyFiles};

// Backspaces over the name the file name field starts with.
std::string Erase(int characters) {
  std::string keys;
  for (int i = 0; i < characters; ++i) keys += "{Backspace}";
  return keys;
}

// Every file in the current directory with its contents.
std::map<std::string, std::string> Directory() {
  std::map<std::string, std::string> files;
  for (const auto& e : std::filesystem::directory_iterator("."))
    files[e.path().filename().string()] = testing::ReadWholeFile(e.path());
  return files;
}

// A run on the real disk whose file operation number failAt fails with `error` (none for 0);
// returns the number of file operations the run made.
int RunWithFault(const std::string& keys, int failAt, int error,
                 std::vector<std::string>* messages = nullptr,
                 ProtectionSettings* settings = nullptr) {
  Rig s({.mode = kAtTheMenu});
  s.files().failAtStep = failAt;
  s.files().failError = error;
  EXPECT_EQ(s.Run(keys), 0) << "the program did not carry on to the end";
  EXPECT_FALSE(s.files().open);
  if (messages) *messages = s.TextsAt(5, 5);
  if (settings) *settings = s.p.settings;
  return s.files().steps;
}

// Every run of a test works in one fresh current directory, which outlives the runs' rigs:
// what one run left there is what the next one finds.
class FileFaultsInASession : public ::testing::Test {
 protected:
  testing::TempDir dir{testing::TempDir::Current::Enter};
};

TEST_F(FileFaultsInASession, AFailedSaveKeepsTheOldFileAndTheNextCommandsWork) {
  const std::string old = EncodeSettingsFile(testing::SecondExample()) + "and more";
  // Save fails; the old file then loads whole; saving again under the same name succeeds.
  const std::string keys = "1{Esc}SMOTOR1{Enter}L{Enter}S{Enter}X";
  WriteFileBytes("MOTOR1.OV1", old);
  const int saveSteps = RunWithFault("1{Esc}SMOTOR1{Enter}X", 0, 0);
  ASSERT_GE(saveSteps, 3);
  for (const int e : kDiskErrors) {
    for (int step = 1; step <= saveSteps; ++step) {
      SCOPED_TRACE("error " + std::to_string(e) + " at file operation " + std::to_string(step));
      WriteFileBytes("MOTOR1.OV1", old);
      std::vector<std::string> messages;
      ProtectionSettings settings;
      RunWithFault(keys, step, e, &messages, &settings);
      EXPECT_EQ(messages, (std::vector<std::string>{kSaveFailed, kLoaded, kSaved}));
      EXPECT_EQ(settings, testing::SecondExample());
      // The old file was still whole when it was loaded; nothing else was left behind.
      const std::map<std::string, std::string> expected = {
          {"MOTOR1.OV1", EncodeSettingsFile(testing::SecondExample())}};
      EXPECT_EQ(Directory(), expected);
    }
  }
}

TEST_F(FileFaultsInASession, AFailedSaveOfANewFileLeavesNoFile) {
  const int saveSteps = RunWithFault("1{Esc}SNEW{Enter}X", 0, 0);
  for (int step = 1; step <= saveSteps; ++step) {
    SCOPED_TRACE("file operation " + std::to_string(step));
    std::filesystem::remove("NEW.OV1");
    std::vector<std::string> messages;
    RunWithFault("1{Esc}SNEW{Enter}X", step, error::kDiskFull, &messages);
    EXPECT_EQ(messages, std::vector<std::string>{kSaveFailed});
    EXPECT_TRUE(Directory().empty()) << "half a file, or a scrap of one, was left";
  }
}

TEST_F(FileFaultsInASession, AFailedLoadChangesNoSettingAndTheRetryLoads) {
  const std::string file = EncodeSettingsFile(testing::SecondExample());
  WriteFileBytes("MOTOR1.OV1", file);
  const int loadSteps = RunWithFault("1{Esc}LMOTOR1{Enter}X", 0, 0);
  ASSERT_GE(loadSteps, 2);
  // Load fails; saving shows what the settings were then; loading again succeeds.
  const std::string keys =
      "1{Esc}LMOTOR1{Enter}S" + Erase(6) + "COPY{Enter}L" + Erase(4) + "MOTOR1{Enter}X";
  for (const int e : kDiskErrors) {
    for (int step = 1; step <= loadSteps; ++step) {
      SCOPED_TRACE("error " + std::to_string(e) + " at file operation " + std::to_string(step));
      std::filesystem::remove("COPY.OV1");
      std::vector<std::string> messages;
      ProtectionSettings settings;
      RunWithFault(keys, step, e, &messages, &settings);
      EXPECT_EQ(messages, (std::vector<std::string>{kLoadFailed, kSaved, kLoaded}));
      EXPECT_EQ(testing::ReadWholeFile("COPY.OV1"), EncodeSettingsFile(testing::StartUpSettings()));
      EXPECT_EQ(settings, testing::SecondExample());
      EXPECT_EQ(testing::ReadWholeFile("MOTOR1.OV1"), file);
    }
  }
}

TEST(ARemovedDirectory, FailsEachCommandAndNothingStops) {
  // Print jobs go to PRINTnnn.PRN files in the current directory, as without --printer.
  auto opened = OpenPrinterDestination("");
  ASSERT_TRUE(opened) << opened.Reason();
  auto printer = *std::move(opened);
  Rig s({.mode = kAtTheMenu, .printer = std::move(printer), .tempFolder = true});
  // The program's current directory disappears under it.
  std::filesystem::remove(s.folder());
  EXPECT_EQ(s.Run("1{Esc}SMOTOR1{Enter}L{Enter}P1{Enter}X"), 0);
  EXPECT_EQ(s.Count(5, 5, kSaveFailed), 1);
  EXPECT_EQ(s.Count(5, 5, kLoadFailed), 1);
  EXPECT_EQ(s.Count(17, 5, testing::kPrintingError), 1);
  EXPECT_EQ(s.p.settings, testing::StartUpSettings());
}

}  // namespace
}  // namespace ovcurve
