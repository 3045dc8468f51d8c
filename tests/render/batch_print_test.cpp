// ovcurve print against the P command: the same job, byte for byte, without the screen.
#include <gtest/gtest.h>

#include <string>

#include "model/protection_settings.h"
#include "render/printer_language.h"
#include "settings_file/settings_record.h"
#include "tests/support/example_settings.h"
#include "tests/support/run_program.h"

namespace ovcurve {
namespace {

using ovcurve::testing::ReadWholeFile;
using ovcurve::testing::RunProgram;

using ovcurve::testing::WriteFileBytes;
// These must equal the settings the program starts with: in the cases without a load, the key run
// prints its own start-up settings while the batch run reads these from the file.
ProtectionSettings Defaults() { return testing::StartUpSettings(); }

// Moves several fields away from the start-up settings, so a batch run that ignored the file would
// not match the key run's bytes.
ProtectionSettings Loaded() {
  ProtectionSettings s = Defaults();
  s.underloadTripCurrent = 0.5f;
  s.underloadStartDelay = 5;
  s.jamTripCurrent = 3.0f;
  s.jamStartDelay = 10;
  s.jamRunDelay = 30;
  s.lineFrequency = "50";
  return s;
}

// One job described twice, as keys and as options; the two must agree. In the keys the first digit
// picks the printer and the rest fill the next field without a point: 1075 is printer 1 at 0.75,
// and 32550 is printer 3 at 25.50 A.
struct Case {
  const char* name;
  bool loaded;       // the settings are loaded with L first instead of the start-up ones
  const char* keys;  // after P
  std::vector<std::string> options;
};

TEST(BatchPrint, SameJobAsThePrintCommand) {
  const Case cases[] = {
      {"epson", false, "1{Enter}", {"--printer", "epson"}},
      {"laserjet", false, "2{Enter}", {"--printer", "laserjet"}},
      {"ke", false, "3{Enter}", {"--printer", "ke"}},
      {"epson 0.75", true, "1075{Enter}", {"--printer", "epson", "--scale", ".75"}},
      {"laserjet 1.75", true, "2175{Enter}", {"--printer", "laserjet", "--scale", "1.75"}},
      {"ke 25.50", true, "32550{Enter}", {"--printer", "ke", "--fla", "25.5"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ovcurve::testing::TempDir dir;
    // Written for each case, since the batch run always needs a file, even where the key run loads
    // none.
    WriteFileBytes(dir.File("SET1.OV1"), EncodeSettingsFile(c.loaded ? Loaded() : Defaults()));
    const std::string load = c.loaded ? "LSET1{Enter}" : "";
    // Here --printer takes the file that receives the bytes, while in the print command it takes
    // the kind of printer.
    const auto keys = RunProgram(dir.path(), {"--headless", "--printer", dir.File("keys.prn"),
                                              "--keys", "1{Esc}" + load + "P" + c.keys + "X"});
    ASSERT_EQ(keys.status, 0) << keys.errors;
    // The extension may be left out, as the program's file name dialog leaves it out.
    std::vector<std::string> args = {"print", c.loaded ? "SET1" : "SET1.OV1", "-o", "batch.prn"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    const auto batch = RunProgram(dir.path(), args);
    ASSERT_EQ(batch.status, 0) << batch.errors;
    const std::string expected = ReadWholeFile(dir.File("keys.prn"));
    // Two empty results would compare equal, so the job must first be shown to have some length.
    ASSERT_GT(expected.size(), 1000u);
    // Compared inside EXPECT_TRUE, so a mismatch does not write two whole binary jobs into the
    // test log.
    EXPECT_TRUE(ReadWholeFile(dir.File("batch.prn")) == expected);
    EXPECT_EQ(batch.errors, "");
  }
}

// No option names the format: the ending of the -o file does, with .pdf and .png here and .prn for
// the printer's bytes in the other tests.
TEST(BatchPrint, RendersTheJobToPdfAndPng) {
  ovcurve::testing::TempDir dir;
  WriteFileBytes(dir.File("DEF.OV1"), EncodeSettingsFile(Defaults()));
  auto r = RunProgram(dir.path(), {"print", "DEF.OV1", "--printer", "ke", "-o", "ke.pdf"});
  ASSERT_EQ(r.status, 0) << r.errors;
  const std::string pdf = ReadWholeFile(dir.File("ke.pdf"));
  // A MediaBox is in points, 72 to the inch: 1224 / 72 = 17 and 792 / 72 = 11, while 612 / 72 =
  // 8.5 for the settings page.
  EXPECT_NE(pdf.find("/MediaBox [ 0 0 1224 792 ]"), std::string::npos);  // the graph, 17 x 11
  EXPECT_NE(pdf.find("/MediaBox [ 0 0 612 792 ]"), std::string::npos);   // the settings page
  // Titled with the settings file and the printout, made by this version of the program.
  EXPECT_NE(pdf.find("/Title (DEF.OV1, K&E 11x17)"), std::string::npos);
  // The version macro must be a string literal, as it is joined to its neighbours at compile time.
  EXPECT_NE(pdf.find("/Producer (ovcurve " OVCURVE_VERSION ")"), std::string::npos);
  r = RunProgram(dir.path(),
                 {"print", "DEF.OV1", "--printer", "laserjet", "-o", "lj.png", "--dpi", "50"});
  ASSERT_EQ(r.status, 0) << r.errors;
  // At 50 dots an inch, 8.5 x 11 inches is 425 x 550. The curve and the settings page each get a
  // numbered file.
  EXPECT_EQ(ovcurve::testing::PngSize(dir.File("lj-page-1.png")), std::make_pair(425, 550));
  EXPECT_EQ(ovcurve::testing::PngSize(dir.File("lj-page-2.png")), std::make_pair(425, 550));
  // lj.png itself is not written: the program says which files are.
  EXPECT_EQ(r.errors, "ovcurve: 2 pages: lj-page-1.png, lj-page-2.png\n");
  EXPECT_FALSE(std::filesystem::exists(dir.File("lj.png")));
}

// Each refusal must give its exit status and message and leave no output file. Status 64 marks a
// command line that is not accepted, 1 a settings file that cannot be read or loaded.
TEST(BatchPrint, RefusesWhatTheFieldsRefuseAndFilesThatCannotBeLoaded) {
  ovcurve::testing::TempDir dir;
  WriteFileBytes(dir.File("DEF.OV1"), EncodeSettingsFile(Defaults()));
  // Cut to its first 100 bytes, so the file can be read but not loaded.
  WriteFileBytes(dir.File("SHORT.OV1"), EncodeSettingsFile(Defaults()).substr(0, 100));
  struct Refusal {
    std::vector<std::string> args;
    int status;
    const char* message;
  };
  // The messages are searched for as parts of the error text, so they may be shortened. The
  // numbers lie one hundredth outside each limit, except 1.255, which is inside the range but has
  // a third decimal.
  const Refusal refusals[] = {
      {{"print", "DEF.OV1", "--printer", "epson", "--scale", "0.74", "-o", "x.prn"},
       64,
       "--scale takes 0.75 to 1.75"},
      {{"print", "DEF.OV1", "--printer", "laserjet", "--scale", "1.76", "-o", "x.prn"},
       64,
       "--scale takes 0.75 to 1.75"},
      {{"print", "DEF.OV1", "--printer", "epson", "--scale", "1.255", "-o", "x.prn"},
       64,
       "--scale takes"},
      {{"print", "DEF.OV1", "--printer", "ke", "--fla", "0.99", "-o", "x.prn"},
       64,
       "--fla takes 1.00 to 1000.00"},
      {{"print", "DEF.OV1", "--printer", "ke", "--fla", "1000.01", "-o", "x.prn"},
       64,
       "--fla takes 1.00 to 1000.00"},
      {{"print", "DEF.OV1", "--printer", "epson", "--fla", "25", "-o", "x.prn"},
       64,
       "--fla is for the ke printout"},
      {{"print", "DEF.OV1", "--printer", "dot", "-o", "x.prn"}, 64, "--printer takes"},
      {{"print", "DEF.OV1", "-o", "x.prn"}, 64, "no --printer"},
      {{"print", "NONE.OV1", "--printer", "epson", "-o", "x.prn"}, 1, "cannot read NONE.OV1"},
      {{"print", "SHORT.OV1", "--printer", "epson", "-o", "x.prn"},
       1,
       "SHORT.OV1: not a settings file the program can load"},
  };
  for (const Refusal& r : refusals) {
    const auto run = RunProgram(dir.path(), r.args);
    EXPECT_EQ(run.status, r.status) << r.message;
    EXPECT_NE(run.errors.find(r.message), std::string::npos) << run.errors;
    // The refusals share the name x.prn, so a file left by one would also fail those after it.
    EXPECT_FALSE(std::filesystem::exists(dir.File("x.prn"))) << r.message;
  }
  // The limits themselves are accepted.
  for (const char* scale : {"0.75", "1.75"}) {
    // The accepted runs all write to ok.prn, so a file already there must not make the command
    // fail.
    const auto run = RunProgram(
        dir.path(), {"print", "DEF.OV1", "--printer", "epson", "--scale", scale, "-o", "ok.prn"});
    EXPECT_EQ(run.status, 0) << run.errors;
  }
  // The lower limit is given as a bare 1, which checks that the decimals may be left out.
  for (const char* fla : {"1", "1000.00"}) {
    const auto run = RunProgram(
        dir.path(), {"print", "DEF.OV1", "--printer", "ke", "--fla", fla, "-o", "ok.prn"});
    EXPECT_EQ(run.status, 0) << run.errors;
  }
}

// Every job to the default destination leaves its PDF beside the job file.
TEST(BatchPrint, PrintCommandLeavesPdfBesideEachJobFile) {
  ovcurve::testing::TempDir dir;
  // Without --printer the jobs go to the default destination, numbered in the order they were
  // printed: P1 makes PRINT001 and P3 makes PRINT002.
  const auto run = RunProgram(dir.path(), {"--headless", "--keys", "1{Esc}P1{Enter}P3{Enter}X"});
  ASSERT_EQ(run.status, 0) << run.errors;
  for (const char* name : {"PRINT001", "PRINT002"}) {
    EXPECT_TRUE(std::filesystem::exists(dir.File(std::string(name) + ".PRN"))) << name;
    const std::string pdf = ReadWholeFile(dir.File(std::string(name) + ".PDF"));
    // Searching backwards from position 0 can match only at the very start, so this asks whether
    // the file begins with the PDF signature.
    EXPECT_EQ(pdf.rfind("%PDF-", 0), 0u) << name;
  }
  // Only the second job has a 17 x 11 graph page, so finding it here shows that the PDF was made
  // from its own job.
  EXPECT_NE(ReadWholeFile(dir.File("PRINT002.PDF")).find("/MediaBox [ 0 0 1224 792 ]"),
            std::string::npos);
  EXPECT_EQ(run.errors, "");
}

}  // namespace
}  // namespace ovcurve
