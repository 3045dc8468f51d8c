#include "shell/error_trap.h"

#include <gtest/gtest.h>

#include "platform/program_end.h"
#include "tests/shell/headless_program.h"

namespace ovcurve {
namespace {

using testing::HeadlessProgram;

TEST(IsRecoverableError, PrinterAndFileErrorsAreRecoverable) {
  for (int n : {24, 25, 27, 52, 53, 54, 55, 57, 58, 61, 62, 63, 64, 67, 68, 70, 71, 72, 74, 75,
                76})
    EXPECT_TRUE(IsRecoverableError(n)) << n;
}

TEST(IsRecoverableError, EverythingElseIsFatal) {
  for (int n : {0, 1, 5, 6, 7, 11, 13, 20, 23, 26, 50, 51, 56, 59, 60, 65, 66, 69, 73, 77, 255})
    EXPECT_FALSE(IsRecoverableError(n)) << n;
}

TEST(HandleRuntimeError, RecordsAFileErrorAndReturns) {
  HeadlessProgram h;
  for (int n : {61, 70, 53, 24}) {
    h.p.io.RaiseError(n);
    EXPECT_EQ(h.p.lastDeviceError, n);
  }
  EXPECT_EQ(h.machine.Screen().Mode(), ScreenMode::Vga);
}

TEST(HandleRuntimeError, OtherErrorsShowTheBoxPauseAndEndInTextMode) {
  HeadlessProgram h;
  try {
    h.p.io.RaiseError(11);
    FAIL() << "the program went on";
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.status, 1);
  }
  EXPECT_EQ(h.TextsAt(12, 22), std::vector<std::string>{"Error #11 Detected - Exiting to DOS"});
  EXPECT_EQ(h.TextsAt(11, 28), std::vector<std::string>{"*  *  *  Error  *  *  *"});
  EXPECT_GE(h.machine.ElapsedSeconds(), 2.0 - 1 / 18.2);
  EXPECT_EQ(h.machine.Screen().Mode(), ScreenMode::Text);
  EXPECT_EQ(h.p.lastDeviceError, 0);
}

}  // namespace
}  // namespace ovcurve
