#include "shell/error_trap.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/host/disk_file_store.h"
#include "platform/program_end.h"
#include "tests/support/rig.h"

namespace ovcurve {
namespace {

using testing::Rig;

TEST(ErrorTrap, PrinterErrorsAndAMissingFileAreRecordedAndTheStepIsSkipped) {
  Rig h({.tempFolder = true});
  Program& p = h.p;
  h.printer().failAfterBytes = 0;
  h.printer().failError = 27;
  p.io.PrinterWrite("\r\n");
  EXPECT_EQ(p.lastDeviceError, 27);
  EXPECT_TRUE(h.printer().taken.empty()) << "the failed write had no effect";
  p.io.OpenFile("MISSING.OV1", FilePurpose::ReadSequential);
  EXPECT_EQ(p.lastDeviceError, 53);
  for (int n : {24, 25, 27, 53}) EXPECT_TRUE(IsRecoverableError(n)) << n;
  for (int n : {5, 6, 7, 11}) EXPECT_FALSE(IsRecoverableError(n)) << n;
}

TEST(ErrorTrap, AnyOtherErrorShowsTheBoxThenEndsInTextMode) {
  for (ScreenMode mode : {ScreenMode::Vga, ScreenMode::Cga}) {
    SCOPED_TRACE(ModeName(mode));
    Rig h(mode);
    Program& p = h.p;
    const HeadlessMachine& m = h.machine;
    const double before = m.ElapsedSeconds();
    try {
      p.io.RaiseError(11);
      FAIL() << "a division by zero ends the program";
    } catch (const ProgramEnd& end) {
      EXPECT_EQ(end.status, 1);
      EXPECT_EQ(end.reason, "fatal");
    }
    EXPECT_GE(m.ElapsedSeconds() - before, 2.0) << "the box stays for 2 seconds";
    EXPECT_EQ(m.Screen().Mode(), ScreenMode::Text);
    EXPECT_EQ(m.Screen().RowText(1), std::string(80, ' ')) << "and the screen is cleared";
  }
}

TEST(ErrorTrap, TheBoxNamesTheErrorBeforeTheScreenIsCleared) {
  Rig h;
  EXPECT_THROW(h.p.io.RaiseError(6), ProgramEnd);  // overflow: file errors are recoverable
  std::string log;
  for (const std::string& event : h.Events()) log += event + "\n";
  const char* expected[] = {
      "\"row\":11,\"col\":28,\"text\":\"*  *  *  Error  *  *  *\"",
      "\"row\":13,\"col\":28,\"text\":\"*  *  *  Error  *  *  *\"",
      "\"row\":12,\"col\":22,\"text\":\"Error #6 Detected - Exiting to DOS\"",
      "\"row\":10,\"col\":20,\"text\":\"\u2554",
      "\"event\":\"pause\",\"seconds\":2",
      "\"mode\":\"TEXT\"",
  };
  for (const char* e : expected) EXPECT_NE(log.find(e), std::string::npos) << e;
  EXPECT_LT(log.find("Error #6 "), log.find("\"mode\":\"TEXT\""));
}

TEST(ErrorTrap, EveryFileErrorIsRecoverableSoLoadAndSaveCanReportIt) {
  // Whatever the disk says, the error the file service makes of it lets the run go on.
  for (int e = 0; e < 256; ++e)
    EXPECT_TRUE(IsRecoverableError(FileErrorNumber(e))) << "errno " << e;
  for (int n : {52, 53, 54, 55, 57, 58, 61, 62, 63, 64, 67, 68, 70, 71, 72, 74, 75, 76})
    EXPECT_TRUE(IsRecoverableError(n)) << n;
  for (int n : {0, 1, 5, 6, 7, 11, 13, 20, 23, 26, 50, 51, 56, 59, 60, 65, 66, 69, 73, 77, 255})
    EXPECT_FALSE(IsRecoverableError(n)) << n;
}

TEST(ErrorTrap, AFileErrorIsRecordedAndTheProgramGoesOn) {
  Rig h;
  Program& p = h.p;
  const HeadlessMachine& m = h.machine;
  for (int n : {61, 70, 71, 75, 76, 57}) {
    p.io.RaiseError(n);
    EXPECT_EQ(p.lastDeviceError, n);
  }
  EXPECT_EQ(m.Screen().Mode(), ScreenMode::Vga);
  EXPECT_EQ(m.ElapsedSeconds(), 0.0) << "no error box, no pause";
}

}  // namespace
}  // namespace ovcurve
