#include "shell/settings_file_commands.h"

#include <gtest/gtest.h>
#include <sys/mount.h>

#include <cerrno>
#include <cstring>
#include <ostream>

#include "settings_file/settings_record.h"
#include "tests/support/file_bytes.h"
#include "tests/support/outcome_messages.h"
#include "tests/support/rig.h"
#include "tests/support/temp_dir.h"

namespace ovcurve {
namespace {

using testing::kLoaded;
using testing::kLoadFailed;
using testing::kSaved;
using testing::kSaveFailed;
using testing::ReadWholeFile;
using testing::Rig;
using testing::TempDir;
using testing::WriteFileBytes;

std::string Field(const std::string& text) { return text + std::string(20 - text.size(), ' '); }

// The outcome message, its beep and its two-second pause.
void ExpectReport(const Rig& h, const std::string& message) {
  EXPECT_EQ(h.TextsAt(5, 5), std::vector<std::string>{message});
  EXPECT_EQ(h.Row(5, 5, 33), message);
  EXPECT_EQ(h.machine.BeepCount(), 1);
  EXPECT_GE(h.machine.ElapsedSeconds(), 2.0 - 1 / 18.2);
}

// A file is open no longer: the next open succeeds.
void ExpectNoFileOpen(Rig& h) {
  const auto before = h.p.lastDeviceError;
  h.p.lastDeviceError = 0;
  h.p.io.OpenFile("PROBE.TMP", FilePurpose::ReadWrite);
  EXPECT_EQ(h.p.lastDeviceError, 0) << "a file was left open";
  h.p.io.CloseFile();
  std::remove("PROBE.TMP");
  h.p.lastDeviceError = before;
}

// Loading `name` fails: the abort is reported, no setting changes and no file stays open.
void ExpectLoadRefused(Rig& h, const std::string& name) {
  h.p.currentFileName = name;
  const ProtectionSettings before = h.p.settings;
  LoadSettings(h.p);
  ExpectReport(h, kLoadFailed);
  EXPECT_EQ(h.p.settings, before);
  ExpectNoFileOpen(h);
}

// --- On the real disk -------------------------------------------------------------------
// Each test's first rig makes a fresh current directory; a second program, made while it
// lives, finds the files the first one left there.

TEST(SettingsFileOnDisk, SavesTheStartUpSettingsAs222Bytes) {
  Rig h({.tempFolder = true});
  h.p.currentFileName = "MOTOR1";
  SaveSettings(h.p);
  ExpectReport(h, kSaved);
  const std::string bytes = ReadWholeFile("MOTOR1.OV1");
  ASSERT_EQ(bytes.size(), 222u);
  const char* fields[] = {" 8", " 1", " 6", " 1", " 15", " 12", " 60", " 240", " 0", " 100", " 10"};
  for (int i = 0; i < 11; ++i) EXPECT_EQ(bytes.substr(i * 20, 20), Field(fields[i])) << i + 1;
  EXPECT_EQ(bytes.substr(220), "60");
  EXPECT_EQ(h.p.currentFileName, "MOTOR1");
  ExpectNoFileOpen(h);
  // Nothing else is left in the directory (no unfinished temporary file).
  int entries = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(h.folder())) ++entries;
  EXPECT_EQ(entries, 1);
}

TEST(SettingsFileOnDisk, AnEightCharacterNameGivesATwelveCharacterFile) {
  Rig h({.tempFolder = true});
  h.p.currentFileName = "MOTOR123";
  SaveSettings(h.p);
  EXPECT_TRUE(std::filesystem::exists("MOTOR123.OV1"));
}

TEST(SettingsFileOnDisk, SavedValuesReadBackUnchanged) {
  Rig h({.tempFolder = true});
  h.p.currentFileName = "PUMP";
  h.p.settings.ultimateTripCurrent = 0.85f;
  h.p.settings.jamTripCurrent = 12.5f;
  h.p.settings.lineFrequency = "50";
  h.p.settings.underloadTripCurrent = 0.45f;
  h.p.settings.iocStartDelay = 20;
  SaveSettings(h.p);
  const std::string bytes = ReadWholeFile("PUMP.OV1");
  EXPECT_EQ(bytes.substr(60, 20), Field(" .85"));
  EXPECT_EQ(bytes.substr(100, 20), Field(" 12.5"));

  Rig other;
  other.p.currentFileName = "PUMP";
  LoadSettings(other.p);
  ExpectReport(other, kLoaded);
  EXPECT_EQ(other.p.settings, h.p.settings);
  EXPECT_EQ(other.p.settings.ultimateTripCurrent, 0.85f);
  EXPECT_EQ(other.p.settings.jamTripCurrent, 12.5f);
  EXPECT_EQ(other.p.settings.lineFrequency, "50");
  ExpectNoFileOpen(other);
}

TEST(SettingsFileOnDisk, SavingOverALongerFileLeavesExactly222Bytes) {
  Rig h({.tempFolder = true});
  WriteFileBytes("MOTOR1.OV1", std::string(5000, 'x'));
  h.p.currentFileName = "MOTOR1";
  SaveSettings(h.p);
  ExpectReport(h, kSaved);
  EXPECT_EQ(ReadWholeFile("MOTOR1.OV1"), EncodeSettingsFile(h.p.settings));
}

TEST(SettingsFileOnDisk, AMissingFileIsReportedAndChangesNothing) {
  Rig h({.tempFolder = true});
  h.p.settings.instOvercurrent = 9.0f;
  ExpectLoadRefused(h, "NOSUCH");
  EXPECT_EQ(h.p.lastDeviceError, 53);
  EXPECT_FALSE(std::filesystem::exists("NOSUCH.OV1"));
}

TEST(SettingsFileOnDisk, AReadOnlyFileStillLoads) {
  Rig saver({.tempFolder = true});
  saver.p.currentFileName = "KEEP";
  saver.p.settings.coldStallTime = 42;
  SaveSettings(saver.p);
  std::filesystem::permissions("KEEP.OV1", std::filesystem::perms::owner_read);
  Rig h;
  h.p.currentFileName = "KEEP";
  LoadSettings(h.p);
  ExpectReport(h, kLoaded);
  EXPECT_EQ(h.p.settings.coldStallTime, 42);
}

struct RefusedFile {
  const char* name;
  std::string bytes;
};

void PrintTo(const RefusedFile& c, std::ostream* os) {
  *os << c.name << " (" << c.bytes.size() << " bytes)";
}

class RefusedFileTest : public ::testing::TestWithParam<RefusedFile> {};

std::string GoodFile() {
  ProtectionSettings s;
  SetDefaultSettings(s);
  s.lineFrequency = "50";
  return EncodeSettingsFile(s);
}

std::string WithField(int field, const std::string& text) {
  std::string bytes = GoodFile();
  bytes.replace(static_cast<std::size_t>(field - 1) * 20, 20, Field(text));
  return bytes;
}

TEST_P(RefusedFileTest, IsRefusedWholeAndTheSettingsStay) {
  Rig h({.tempFolder = true});
  WriteFileBytes("ODD.OV1", GetParam().bytes);
  h.p.settings.jamRunDelay = 7;
  ExpectLoadRefused(h, "ODD");
}

INSTANTIATE_TEST_SUITE_P(
    Files, RefusedFileTest,
    ::testing::Values(RefusedFile{"Empty", ""}, RefusedFile{"Truncated", GoodFile().substr(0, 221)},
                      RefusedFile{"HalfAFile", GoodFile().substr(0, 111)},
                      RefusedFile{"InfiniteCurrent", WithField(1, " 1E+999")},
                      RefusedFile{"CurrentBeyondSingle", WithField(9, "-1E+39")},
                      RefusedFile{"DelayAbove16Bits", WithField(11, " 32768")},
                      RefusedFile{"DelayBelow16Bits", WithField(2, "-32769")},
                      RefusedFile{"DelayRoundingOut", WithField(8, " 32767.5")}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SettingsFileOnDisk, ADirectoryOfTheSameNameIsADiskError) {
  Rig h({.tempFolder = true});
  std::filesystem::create_directory("DIR.OV1");
  ExpectLoadRefused(h, "DIR");
  Rig s;
  s.p.currentFileName = "DIR";
  SaveSettings(s.p);
  ExpectReport(s, kSaveFailed);
  EXPECT_TRUE(std::filesystem::is_directory("DIR.OV1"));
  ExpectNoFileOpen(s);
}

// --- Disks that refuse: a small tmpfs, full or mounted read-only ----------------------------

class MountedScratch : public ::testing::Test {
 protected:
  void SetUp() override {
    if (::mount("tmpfs", dir.path().c_str(), "tmpfs", 0, "size=64k") != 0)
      GTEST_SKIP() << "cannot mount a tmpfs here: " << std::strerror(errno);
    mounted = true;
  }
  void TearDown() override {
    if (mounted) {
      std::filesystem::current_path("/");
      ::umount2(dir.path().c_str(), MNT_DETACH);
    }
  }
  // The mount hides the directory's old contents; re-enter it to work inside the mount.
  void Enter() { std::filesystem::current_path(dir.path()); }

  TempDir dir{TempDir::Current::Enter};
  bool mounted = false;
};

TEST_F(MountedScratch, AFullDiskAbortsTheSaveAndTheOldFileSurvives) {
  Enter();
  const std::string old = GoodFile();
  WriteFileBytes("MOTOR1.OV1", old);
  // Fill the disk to the last byte.
  {
    std::FILE* filler = std::fopen("FILLER", "wb");
    ASSERT_NE(filler, nullptr);
    const std::string block(4096, 'f');
    while (std::fwrite(block.data(), 1, block.size(), filler) == block.size()) {
    }
    std::fclose(filler);
  }
  Rig h;
  h.p.currentFileName = "MOTOR1";
  h.p.settings.instOvercurrent = 9.5f;
  const ProtectionSettings before = h.p.settings;
  SaveSettings(h.p);
  EXPECT_EQ(h.p.lastDeviceError, 61);
  ExpectReport(h, kSaveFailed);
  EXPECT_EQ(ReadWholeFile("MOTOR1.OV1"), old);
  EXPECT_EQ(h.p.settings, before);
  ExpectNoFileOpen(h);
  // No unfinished temporary file is left behind.
  for (const auto& e : std::filesystem::directory_iterator("."))
    EXPECT_TRUE(e.path().filename() == "MOTOR1.OV1" || e.path().filename() == "FILLER") << e.path();
  // Room again: the same save now succeeds.
  std::filesystem::remove("FILLER");
  Rig again;
  again.p.currentFileName = "MOTOR1";
  again.p.settings = before;
  SaveSettings(again.p);
  ExpectReport(again, kSaved);
  EXPECT_EQ(ReadWholeFile("MOTOR1.OV1"), EncodeSettingsFile(before));
}

TEST_F(MountedScratch, AReadOnlyDiskAbortsTheSaveButStillLoads) {
  Enter();
  const std::string old = GoodFile();
  WriteFileBytes("MOTOR1.OV1", old);
  std::filesystem::current_path("/");
  if (::mount(nullptr, dir.path().c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0)
    GTEST_SKIP() << "cannot remount read-only here: " << std::strerror(errno);
  Enter();
  Rig h;
  h.p.currentFileName = "MOTOR1";
  SaveSettings(h.p);
  EXPECT_EQ(h.p.lastDeviceError, 70);
  ExpectReport(h, kSaveFailed);
  EXPECT_EQ(ReadWholeFile("MOTOR1.OV1"), old);

  Rig l;
  l.p.currentFileName = "MOTOR1";
  LoadSettings(l.p);
  ExpectReport(l, kLoaded);
  EXPECT_EQ(l.p.settings.lineFrequency, "50");
}

// --- Every step failing, with every kind of disk error ------------------------------------

struct FaultCase {
  int step;  // 1 open, 2..13 the writes, 14 close (save); 1 open, 2 read, 3 close (load)
  int error;
};

void PrintTo(const FaultCase& c, std::ostream* os) {
  *os << "error " << c.error << " at file operation " << c.step;
}

std::vector<FaultCase> AllFaults(int steps) {
  std::vector<FaultCase> cases;
  for (int step = 1; step <= steps; ++step)
    for (int e : {57, 61, 70, 71, 75, 76, 72, 52, 64, 67, 68, 53}) cases.push_back({step, e});
  return cases;
}

// MOTOR1.OV1 in memory holds `motor1`; the case's step fails with its error.
class FileFault : public ::testing::TestWithParam<FaultCase> {
 protected:
  explicit FileFault(const std::string& motor1) {
    h.files().files["MOTOR1.OV1"] = motor1;
    h.files().failAtStep = GetParam().step;
    h.files().failError = GetParam().error;
    h.p.currentFileName = "MOTOR1";
  }

  Rig h{{.filesInMemory = true}};
  const ProtectionSettings before = h.p.settings;
};

class SaveFault : public FileFault {
 protected:
  SaveFault() : FileFault(kOld) {}
  static constexpr const char* kOld = "old contents of any length";
};

TEST_P(SaveFault, NeverLosesTheOldFileAndReportsTheAbort) {
  SaveSettings(h.p);
  EXPECT_NE(h.p.lastDeviceError, 0);
  ExpectReport(h, kSaveFailed);
  EXPECT_EQ(h.files().files["MOTOR1.OV1"], kOld);
  EXPECT_FALSE(h.files().open);
  EXPECT_EQ(h.p.settings, before);
}

INSTANTIATE_TEST_SUITE_P(EveryStep, SaveFault, ::testing::ValuesIn(AllFaults(14)));

TEST(SaveFault, WithoutAFaultTheStoreHoldsTheNewFile) {
  Rig h({.filesInMemory = true});
  h.files().files["MOTOR1.OV1"] = "old";
  h.p.currentFileName = "MOTOR1";
  SaveSettings(h.p);
  ExpectReport(h, kSaved);
  EXPECT_EQ(h.files().files["MOTOR1.OV1"], EncodeSettingsFile(h.p.settings));
  EXPECT_EQ(h.files().steps, 14);  // open, eleven fields, the frequency, close
  EXPECT_FALSE(h.files().open);
}

class LoadFault : public FileFault {
 protected:
  LoadFault() : FileFault(GoodFile()) {}
};

TEST_P(LoadFault, ReportsTheAbortAndChangesNothing) {
  LoadSettings(h.p);
  EXPECT_EQ(h.p.lastDeviceError, GetParam().error);
  ExpectReport(h, kLoadFailed);
  EXPECT_EQ(h.p.settings, before);
  EXPECT_FALSE(h.files().open);
}

INSTANTIATE_TEST_SUITE_P(EveryStep, LoadFault, ::testing::ValuesIn(AllFaults(3)));

}  // namespace
}  // namespace ovcurve
