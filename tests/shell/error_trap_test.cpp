#include "shell/error_trap.h"

#include <gtest/gtest.h>

#include "platform/event_log.h"
#include "platform/headless/headless_machine.h"
#include "platform/memory_printer.h"
#include "platform/program_end.h"
#include "shell/video_mode.h"
#include "tests/support/run_program.h"
#include "platform/host/disk_file_store.h"

namespace ovcurve {
namespace {

TEST(ErrorTrap, PrinterErrorsAndAMissingFileAreRecordedAndTheStepIsSkipped) {
  auto printer = std::make_unique<MemoryPrinter>();
  MemoryPrinter* port = printer.get();
  port->failAfterBytes = 0;
  port->failError = 27;
  HeadlessMachine m({}, 0, MakeDiskFileStore(), std::move(printer));
  Program p(m);
  InstallErrorTrap(p);
  p.io.PrinterWrite("\r\n");
  EXPECT_EQ(p.lastDeviceError, 27);
  EXPECT_TRUE(port->Bytes().empty()) << "the failed write had no effect";
  p.io.OpenFile("NO-SUCH-FILE-HERE.OV1", FilePurpose::ReadSequential);
  EXPECT_EQ(p.lastDeviceError, 53);
  for (int n : {24, 25, 27, 53}) EXPECT_TRUE(IsRecoverableError(n)) << n;
  for (int n : {5, 6, 7, 11}) EXPECT_FALSE(IsRecoverableError(n)) << n;
}

TEST(ErrorTrap, AnyOtherErrorShowsTheBoxThenEndsInTextMode) {
  for (bool cga : {false, true}) {
    HeadlessMachine m({}, 0, MakeDiskFileStore(), nullptr);
    Program p(m);
    p.displayMode = DisplayModeFor(cga ? ScreenMode::Cga : ScreenMode::Vga);
    p.io.SetScreenMode(p.displayMode.screenMode);
    InstallErrorTrap(p);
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
  MemoryEventSink record;
  EventLog events(record);
  HeadlessMachine m({}, 0, MakeDiskFileStore(), nullptr);
  m.SetEventLog(&events);
  Program p(m);
  p.displayMode = DisplayModeFor(ScreenMode::Vga);
  p.io.SetScreenMode(ScreenMode::Vga);
  InstallErrorTrap(p);
  EXPECT_THROW(p.io.RaiseError(6), ProgramEnd);  // overflow: file errors are recoverable
  const std::string& log = record.Text();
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
  for (int n : {52, 53, 54, 55, 57, 58, 61, 62, 63, 64, 67, 68, 70, 71, 72, 74, 75, 76})
    EXPECT_TRUE(IsRecoverableError(n)) << n;
  for (int n : {0, 1, 5, 6, 7, 11, 13, 20, 23, 26, 50, 51, 56, 59, 60, 65, 66, 69, 73, 77, 255})
    EXPECT_FALSE(IsRecoverableError(n)) << n;
}

TEST(ErrorTrap, AFileErrorIsRecordedAndTheProgramGoesOn) {
  HeadlessMachine m({}, 0, MakeDiskFileStore(), nullptr);
  Program p(m);
  p.displayMode = DisplayModeFor(ScreenMode::Vga);
  p.io.SetScreenMode(ScreenMode::Vga);
  InstallErrorTrap(p);
  for (int n : {61, 70, 71, 75, 76, 57}) {
    p.io.RaiseError(n);
    EXPECT_EQ(p.lastDeviceError, n);
  }
  EXPECT_EQ(m.Screen().Mode(), ScreenMode::Vga);
  EXPECT_EQ(m.ElapsedSeconds(), 0.0) << "no error box, no pause";
}

}  // namespace
}  // namespace ovcurve
