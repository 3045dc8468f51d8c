#include "shell/print_command.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "model/curve_model.h"
#include "model/graph_geometry.h"
#include "platform/error_numbers.h"
#include "platform/host/printer_destinations.h"
#include "platform/program_end.h"
#include "print/job_bytes.h"
#include "print/printer_sink.h"
#include "shell/video_mode.h"
#include "tests/support/rig.h"

namespace ovcurve {
namespace {

using testing::Rig;

void RunPrint(Rig& rig, const std::string& keys) {
  rig.machine.Type(keys);
  try {
    PrintCommand(rig.p);
  } catch (const ProgramEnd& end) {
    FAIL() << "the print command still waited for keys: " << end.reason;
  }
}

// The P command's bytes are the check line, then the job composed for the start-up
// settings and the dialog's answers.
void ExpectJob(const std::string& bytes, PrinterType printer, float scale, std::int32_t amps,
               const std::string& context) {
  PrintJob job;
  SetDefaultSettings(job.settings);
  job.printer = printer;
  job.scale = scale;
  job.fullLoadAmps = amps;
  ByteSink composed;
  PrintCurveAndSettingsPage(job, composed);
  EXPECT_TRUE(bytes.starts_with("\r\n")) << context;
  EXPECT_TRUE(bytes.substr(std::min<std::size_t>(2, bytes.size())) == composed.Bytes())
      << context << ": " << bytes.size() << " bytes sent, " << composed.Bytes().size() + 2
      << " expected";
}

bool ErrorBoxShown(const Rig& rig) {
  return rig.Row(17, 5, 30) == "  Printing Error - Please " &&
         rig.Row(18, 5, 30) == "  check printer and retry ";
}

TEST(PrintCommand, NamesEachJobForAQueueBySettingsFileAndPrintout) {
  // A queue lists jobs by title: the file the settings came from and the printout.
  const struct {
    const char* fileName;
    const char* keys;
    const char* title;
  } cases[] = {{"", "1{Enter}", "unsaved settings, Epson/IBM"},
               {"MOTOR1", "2{Enter}", "MOTOR1.OV1, HP LaserJet"},
               {"PUMP7", "3{Enter}", "PUMP7.OV1, K&E 11x17"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    Rig rig;
    rig.p.currentFileName = c.fileName;
    RunPrint(rig, c.keys);
    EXPECT_EQ(rig.printer().jobTitle, c.title);
    EXPECT_EQ(rig.printer().jobs, 1);
  }
}

TEST(PrintCommand, ScaleFieldShowsEachDigitAndPrintsTheJob) {
  Rig rig({.watchedRow = 14});
  RunPrint(rig, "1075{Enter}");
  // Row 14 as shown before each key: menu, then 1.25, 2.50, 5.07, 0.75.
  const auto& rows = rig.RowBeforeEachKey();
  ASSERT_EQ(rows.size(), 5u);
  const char* expected[] = {"1.25", "2.50", "5.07", "0.75"};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(rows[i + 1].substr(26, 4), expected[i]) << i;
  EXPECT_EQ(rig.Row(6, 28, 28), "1");
  EXPECT_EQ(rig.Row(14, 5, 30), "division, .75-1.75):  0.75");
  EXPECT_EQ(rig.Row(17, 5, 30), "Printing - Please Wait....");
  ExpectJob(rig.printer().taken, PrinterType::EpsonIbm, 0.75f, 100, "scale 0.75");
  EXPECT_EQ(rig.printer().jobs, 1);
  EXPECT_EQ(rig.machine.BeepCount(), 0);
  // The accepted value is white: the glyph of its first digit has colour 15 pixels only.
  int white = 0, other = 0;
  for (int y = 13 * 16; y < 14 * 16; ++y)
    for (int x = 26 * 8; x < 27 * 8; ++x) {
      const int c = rig.Screen().Pixel(x, y);
      if (c == 15)
        ++white;
      else if (c != 0)
        ++other;
    }
  EXPECT_GT(white, 0);
  EXPECT_EQ(other, 0);
}

TEST(PrintCommand, FieldsRefuseValuesOutOfRangeAndReset) {
  struct Case {
    const char* keys;
    float scale;
    std::int32_t amps;
    int beeps;
  };
  const Case cases[] = {
      {"2074{Enter}{Enter}", 1.33f, 0, 1},     // 0.74 refused, 1.33 accepted
      {"2176{Enter}175{Enter}", 1.75f, 0, 1},  // 1.76 refused, 1.75 accepted
      {"2{Enter}", 1.25f, 0, 0},               // the opening value
  };
  for (const Case& c : cases) {
    Rig rig;
    RunPrint(rig, c.keys);
    EXPECT_EQ(rig.machine.BeepCount(), c.beeps) << c.keys;
    ExpectJob(rig.printer().taken, PrinterType::LaserJet, c.scale, 100, c.keys);
  }
  {
    // 0.74 then the reset value shown; letters and editing keys only beep.
    Rig rig({.watchedRow = 14});
    RunPrint(rig, "1074{Enter}x{Backspace}{Left}{Enter}");
    const auto& rows = rig.RowBeforeEachKey();
    ASSERT_EQ(rows.size(), 9u);
    EXPECT_EQ(rows[5].substr(26, 4), "1.33");
    EXPECT_EQ(rows[8].substr(26, 4), "1.33");
    EXPECT_EQ(rig.machine.BeepCount(), 4);
    ExpectJob(rig.printer().taken, PrinterType::EpsonIbm, 1.33f, 100, "reset scale");
  }
  const Case ampsCases[] = {
      {"3000099{Enter}{Enter}", 0, 100, 1},       // 0000.99 refused, 0001.00 accepted
      {"3100000{Enter}", 0, 100000, 0},           // 1000.00 accepted
      {"3100001{Enter}2550{Enter}", 0, 2550, 1},  // 1000.01 refused
  };
  for (const Case& c : ampsCases) {
    Rig rig;
    RunPrint(rig, c.keys);
    EXPECT_EQ(rig.machine.BeepCount(), c.beeps) << c.keys;
    ExpectJob(rig.printer().taken, PrinterType::Ke, 1.25f, c.amps, c.keys);
  }
}

TEST(PrintCommand, FullLoadAmpsFieldShiftsSixDigits) {
  Rig rig({.watchedRow = 14});
  RunPrint(rig, "32550{Enter}");
  const auto& rows = rig.RowBeforeEachKey();
  ASSERT_EQ(rows.size(), 6u);
  const char* expected[] = {"0001.00", "0010.02", "0100.25", "1002.55", "0025.50"};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(rows[i + 1].substr(23, 7), expected[i]) << i;
  ExpectJob(rig.printer().taken, PrinterType::Ke, 1.25f, 2550, "25.50 A");
  EXPECT_EQ(rig.Row(13, 5, 30), "Enter Value of Motor Full ");
  EXPECT_EQ(rig.Row(14, 5, 30), "Load Amps 1-1000): 0025.50");
  EXPECT_EQ(rig.Row(14, 24, 30), "0025.50");
}

TEST(PrintCommand, LeavingSendsNothing) {
  const char* ways[] = {"4",      "{Esc}",    "{F10}z4", "1{Esc}",
                        "1{F10}", "207{F10}", "3{Esc}",  "312{F10}"};
  for (const char* keys : ways) {
    Rig rig;
    RunPrint(rig, keys);
    EXPECT_TRUE(rig.printer().taken.empty()) << keys;
    EXPECT_TRUE(rig.printer().writes.empty()) << keys;
    EXPECT_EQ(rig.printer().jobs, 0) << keys;
  }
  Rig rig;
  RunPrint(rig, "{F10}z4");
  EXPECT_EQ(rig.machine.BeepCount(), 2);  // F10 and z in the menu only beep
}

TEST(PrintCommand, PrinterNotReadyShowsTheErrorBoxAndSendsNothing) {
  for (int error : {error::kDeviceTimeout, error::kDeviceFault, error::kOutOfPaper}) {
    Rig rig;
    rig.printer().failAfterBytes = 0;
    rig.printer().failError = error;
    RunPrint(rig, "1{Enter}");
    EXPECT_TRUE(rig.printer().taken.empty());
    EXPECT_EQ(rig.p.lastDeviceError, error);
    EXPECT_TRUE(ErrorBoxShown(rig));
    EXPECT_EQ(rig.machine.BeepCount(), 1);
    EXPECT_GE(rig.machine.ElapsedSeconds(), 3.0);
    EXPECT_EQ(rig.printer().jobs, 1);  // the job is ended so the port can be tried again
  }
}

TEST(PrintCommand, DestinationThatCannotBeWrittenShowsTheErrorBox) {
  const auto dir = std::filesystem::path(::testing::TempDir()) / "ovcurve-no-such-folder";
  std::filesystem::remove_all(dir);
  Rig rig({.printer = *OpenPrinterDestination((dir / "printer.out").string())});
  RunPrint(rig, "2{Enter}");
  EXPECT_TRUE(ErrorBoxShown(rig));
  EXPECT_EQ(rig.p.lastDeviceError, error::kDeviceTimeout);
  EXPECT_FALSE(std::filesystem::exists(dir));
}

TEST(PrintCommand, PrintsToAFileDestinationAndClosesTheJob) {
  const auto path = std::filesystem::path(::testing::TempDir()) / "ovcurve-print-job.prn";
  std::filesystem::remove(path);
  Rig rig({.printer = *OpenPrinterDestination(path.string())});
  RunPrint(rig, "3{Enter}");
  EXPECT_FALSE(ErrorBoxShown(rig));
  // The job was ended, so the file is complete once the command returns.
  std::string written;
  {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    char buffer[65536];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;)
      written.append(buffer, n);
    std::fclose(f);
  }
  ExpectJob(written, PrinterType::Ke, 1.25f, 100, "file destination");
  std::filesystem::remove(path);
}

TEST(PrintCommand, FaultAfterTheCheckIsReportedAtTheEnd) {
  for (const char* keys : {"1{Enter}", "2{Enter}", "3{Enter}"}) {
    Rig rig;
    rig.printer().failingWrite = 20;
    rig.printer().failError = error::kOutOfPaper;
    RunPrint(rig, keys);
    EXPECT_EQ(rig.p.lastDeviceError, error::kOutOfPaper) << keys;
    EXPECT_TRUE(ErrorBoxShown(rig)) << keys;
    EXPECT_EQ(rig.machine.BeepCount(), 1) << keys;
    EXPECT_GE(rig.machine.ElapsedSeconds(), 3.0) << keys;
    EXPECT_EQ(rig.printer().jobs, 1) << keys;
    // Every step after the fault was still sent: the settings page reached its form feed.
    EXPECT_TRUE(rig.printer().taken.ends_with(std::string(11, ' ') + "run delay." +
                                              std::string(54, ' ') + "\r\n\f\r\n"))
        << keys;
  }
}

TEST(PrintCommand, PrinterGoingOffLinePartWayIsReportedAtTheEnd) {
  Rig rig;
  rig.printer().failAfterBytes = 1000;  // the check line passes, the graph does not
  RunPrint(rig, "1{Enter}");
  EXPECT_EQ(rig.p.lastDeviceError, error::kDeviceTimeout);
  EXPECT_TRUE(ErrorBoxShown(rig));
  EXPECT_GE(rig.machine.ElapsedSeconds(), 3.0);
  EXPECT_EQ(rig.printer().jobs, 1);
  EXPECT_TRUE(
      rig.printer().taken.starts_with("\r\n\x1b"
                                      "A\x08\r\n"));
}

TEST(PrintCommand, SuccessfulJobShowsNoErrorBox) {
  Rig rig;
  RunPrint(rig, "2{Enter}");
  EXPECT_EQ(rig.p.lastDeviceError, 0);
  EXPECT_EQ(rig.Row(17, 5, 30), "Printing - Please Wait....");
  EXPECT_LT(rig.machine.ElapsedSeconds(), 3.0);
  EXPECT_EQ(rig.printer().jobs, 1);
}

TEST(PrintCommand, DialogColorsOnlyWhenTheModeHasThem) {
  // Box frames 9, prompts 11, the chosen key white, the field 11 while it is edited.
  {
    Rig rig;
    RunPrint(rig, "207{Esc}");
    EXPECT_EQ(rig.CellColor(5, 5), 9);     // menu box corner
    EXPECT_EQ(rig.CellColor(6, 7), 11);    // "Select Printer Type:"
    EXPECT_EQ(rig.CellColor(10, 9), 11);   // "4) Exit print"
    EXPECT_EQ(rig.CellColor(6, 28), 15);   // the key pressed
    EXPECT_EQ(rig.CellColor(12, 3), 9);    // entry box corner
    EXPECT_EQ(rig.CellColor(13, 5), 11);   // prompt
    EXPECT_EQ(rig.CellColor(14, 27), 11);  // the field, not yet accepted
  }
  {
    Rig rig;
    rig.printer().failAfterBytes = 0;
    RunPrint(rig, "3{Enter}");
    EXPECT_EQ(rig.CellColor(14, 24), 15);  // accepted full load amps
    EXPECT_EQ(rig.CellColor(16, 3), 9);    // error box corner
    EXPECT_EQ(rig.CellColor(17, 7), 11);   // error text
  }
  {
    Rig rig;
    rig.p.displayMode = DisplayModeFor(ScreenMode::Cga);
    rig.machine.SetScreenMode(ScreenMode::Cga);
    rig.machine.SetTextColor(14);      // as the command loop leaves it
    rig.printer().failAfterBytes = 0;  // the error box too
    RunPrint(rig, "1{Enter}");
    EXPECT_TRUE(ErrorBoxShown(rig));
    EXPECT_EQ(rig.machine.Screen().Color(), 14);  // no colour was set on the way
  }
}

// The job is the same from every screen, whatever top time its graph has and whatever
// points it last plotted.
struct ScreenJobCase {
  const char* name;
  ScreenMode mode;
  const char* keys;
  PrinterType printer;
  float scale;
  std::int32_t amps = 100;
};

void PrintTo(const ScreenJobCase& c, std::ostream* os) { *os << c.name; }

class PrintCommandOnEachScreen : public ::testing::TestWithParam<ScreenJobCase> {};

TEST_P(PrintCommandOnEachScreen, SendsTheComposedJob) {
  const ScreenJobCase& c = GetParam();
  Rig rig;
  EnterScreenMode(rig.p, c.mode);
  // Jam and underload at or below the ultimate trip run up to the graph's top, which
  // differs between the screen and the printouts.
  rig.p.settings.jamTripCurrent = 0.5f;
  rig.p.settings.underloadTripCurrent = 0.5f;
  ComputeCurvePoints(rig.p.settings, GraphTopTime(rig.p.displayMode), rig.p.curvePoints);
  RunPrint(rig, c.keys);
  PrintJob job{
      .settings = rig.p.settings, .printer = c.printer, .scale = c.scale, .fullLoadAmps = c.amps};
  EXPECT_EQ(rig.printer().taken, WholeJobBytes(job));
  EXPECT_TRUE(rig.printer().taken.starts_with("\r\n"));
  EXPECT_EQ(rig.printer().jobs, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, PrintCommandOnEachScreen,
    ::testing::Values(
        ScreenJobCase{"VgaEpson", ScreenMode::Vga, "1100{Enter}", PrinterType::EpsonIbm, 1.0f},
        ScreenJobCase{"EgaEpson", ScreenMode::Ega, "1100{Enter}", PrinterType::EpsonIbm, 1.0f},
        ScreenJobCase{"CgaEpson", ScreenMode::Cga, "1100{Enter}", PrinterType::EpsonIbm, 1.0f},
        ScreenJobCase{"CgaLaserJet", ScreenMode::Cga, "2175{Enter}", PrinterType::LaserJet, 1.75f},
        ScreenJobCase{"EgaKe", ScreenMode::Ega, "3002550{Enter}", PrinterType::Ke, 1.25f, 2550}),
    [](const ::testing::TestParamInfo<ScreenJobCase>& info) {
      return std::string(info.param.name);
    });

}  // namespace
}  // namespace ovcurve
