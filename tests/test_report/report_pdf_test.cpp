// ovcurve test report as its readers take it: the PDF's text read back with pdftotext (the
// verdicts, the shots, the changed settings, the blanks and the lines to sign), the same bytes
// for the same inputs, Letter and A4, several pages for many shots, a form without results,
// the study's motor, and the exit statuses of test check.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "settings_file/settings_record.h"
#include "tests/support/example_settings.h"
#include "tests/support/pdf_text.h"
#include "tests/support/run_program.h"

namespace ovcurve {
namespace {

using testing::PdfInfo;
using testing::PdfLines;
using testing::ReadWholeFile;
using testing::RunProgram;
using testing::RunResult;
using testing::TempDir;
using testing::WriteFileBytes;

constexpr const char* kEpoch = "1766448000";  // 2025-12-23 00:00:00 UTC

// The second example as found, and as left with a longer underload start delay (no running
// shot changes); a results file with a pass, a fail, a no-trip and a shot not made.
struct ReportFiles {
  ReportFiles() {
    ProtectionSettings left = testing::SecondExample();
    left.underloadStartDelay = 10;
    WriteFileBytes(dir.File("FOUND.OV1"), EncodeSettingsFile(testing::SecondExample()));
    WriteFileBytes(dir.File("LEFT.OV1"), EncodeSettingsFile(left));
    WriteFileBytes(dir.File("results.csv"),
                   "current,measured,name,note\n"
                   "6.7As,91.7,thermal timing at 2 x FLA,\n"
                   "3.75x,2.21,jam delay,\n"
                   "0.55x,none,no underload trip at 110%,\n"
                   "15x,-,ioc delay,\n");
    WriteFileBytes(dir.File("pass.csv"), "2x,91.7\n3.75x,2.04\n");
  }

  RunResult Report(std::vector<std::string> args, const char* epoch = kEpoch) const {
    args.insert(args.begin(), {"test", "report"});
    return RunProgram(dir.path(), args, [epoch] {
      unsetenv("SOURCE_DATE_EPOCH");
      if (epoch) setenv("SOURCE_DATE_EPOCH", epoch, 1);
    });
  }

  std::string Joined(const std::string& pdf) const {
    std::string text;
    for (const std::string& line : PdfLines(dir.File(pdf))) text += line + "\n";
    return text;
  }

  TempDir dir;
};

const std::vector<std::string> kScale = {"--fla", "134", "--ct", "200:5"};

std::vector<std::string> With(std::vector<std::string> args) {
  args.insert(args.end(), kScale.begin(), kScale.end());
  return args;
}

// The line holding `needle`; empty when none does.
std::string LineWith(const std::vector<std::string>& lines, const std::string& needle) {
  for (const std::string& line : lines)
    if (line.find(needle) != std::string::npos) return line;
  return "";
}

// The words of a line, one blank between each: columns as a reader takes them, whatever
// spacing the layout gave them.
std::string Squeezed(const std::string& line) {
  std::string squeezed;
  for (char c : line)
    if (!(c == ' ' && (squeezed.empty() || squeezed.back() == ' '))) squeezed += c;
  while (!squeezed.empty() && squeezed.back() == ' ') squeezed.pop_back();
  return squeezed;
}

TEST(TestReportPdf, ReadsBackWithTheVerdictsTheShotsTheChangesAndTheSignatures) {
  ReportFiles files;
  const auto r = files.Report(With({"--as-found", "FOUND.OV1", "--as-left", "LEFT.OV1", "--results",
                                    "results.csv", "-o", "report.pdf"}));
  EXPECT_EQ(r.status, 3) << r.errors;  // a shot failed
  const auto lines = PdfLines(files.dir.File("report.pdf"));
  const std::string text = files.Joined("report.pdf");
  EXPECT_NE(LineWith(lines, "ORVELAN-3X RELAY TEST REPORT").find("Overall verdict: FAIL"),
            std::string::npos);
  EXPECT_NE(text.find("2 pass, 1 fail, 1 not tested"), std::string::npos);
  for (const char* field : {"Date:                2025-12-23", "As found:            FOUND.OV1",
                            "As left:             LEFT.OV1", "Results:             results.csv",
                            "Full load amps:      134 A", "Current transformer: 200:5",
                            "Checked against:     LEFT.OV1 (as left)"})
    EXPECT_NE(text.find(field), std::string::npos) << field;
  for (const char* blank : {"Tester:", "Test set:", "Location:"})
    EXPECT_NE(LineWith(lines, blank).find("______"), std::string::npos) << blank;
  // The one changed setting is marked, and only it.
  EXPECT_EQ(Squeezed(LineWith(lines, "B) Underload Start Delay (s)")),
            "B) Underload Start Delay (s) 20 10 *");
  EXPECT_EQ(Squeezed(LineWith(lines, "9) Jam Run Delay (s)")), "9) Jam Run Delay (s) 2 2");
  EXPECT_NE(text.find("CHANGED: 1 of 12 settings differ"), std::string::npos);
  // Each shot: line, x FLA, amps, secondary, element, expected, band, measured, error, verdict.
  const struct {
    const char* purpose;
    std::vector<std::string> cells;
  } shots[] = {
      {"thermal timing at 2 x FLA",
       {"2", "2", "268", "6.7", "thermal", "90", "85.5", "94.5", "91.7", "1.889", "pass"}},
      {"jam delay",
       {"3", "3.75", "502.5", "12.56", "jam", "2", "1.9", "2.1", "2.21", "10.5", "fail"}},
      {"no underload trip",
       {"4", "0.55", "73.7", "1.842", "none", "none", "-", "-", "none", "-", "pass"}},
      {"ioc delay",
       {"5", "15", "2010", "50.25", "ioc", "0.12", "0.08", "0.16", "-", "-", "not tested"}},
  };
  for (const auto& shot : shots) {
    std::string expected;
    for (const std::string& cell : shot.cells) expected += (expected.empty() ? "" : " ") + cell;
    const std::string line = LineWith(lines, shot.purpose);
    EXPECT_EQ(Squeezed(line).rfind(expected + " ", 0), 0u) << line;
  }
  EXPECT_NE(text.find("within 285.8 s"), std::string::npos);
  for (const char* who : {"Tested by:", "Witnessed by:"}) {
    const std::string line = LineWith(lines, who);
    for (const char* part : {"name ____", "signature ____", "date ____"})
      EXPECT_NE(line.find(part), std::string::npos) << line;
  }
  EXPECT_NE(text.find("page 2 of 2"), std::string::npos);
}

TEST(TestReportPdf, TheSameInputsGiveTheSameBytesOnEitherPaper) {
  ReportFiles files;
  const std::vector<std::string> base =
      With({"--as-found", "FOUND.OV1", "--results", "results.csv"});
  const struct {
    std::vector<std::string> paper;
    const char* size;
  } papers[] = {{{}, "612 x 792 pts (letter)"},
                {{"--paper", "letter"}, "612 x 792 pts (letter)"},
                {{"--paper", "a4"}, "595.276 x 841.89 pts (A4)"}};
  for (const auto& p : papers) {
    std::vector<std::string> args = base;
    args.insert(args.end(), p.paper.begin(), p.paper.end());
    std::string bytes[2];
    for (int i = 0; i < 2; ++i) {
      const std::string out = "same" + std::to_string(i) + ".pdf";
      auto run = args;
      run.insert(run.end(), {"-o", out});
      EXPECT_EQ(files.Report(run).status, 3);
      bytes[i] = ReadWholeFile(files.dir.File(out));
      // Touched between the runs: the date is SOURCE_DATE_EPOCH's, not the file's.
      std::filesystem::last_write_time(files.dir.File("results.csv"),
                                       std::filesystem::file_time_type::clock::now());
    }
    ASSERT_FALSE(bytes[0].empty());
    EXPECT_TRUE(bytes[0] == bytes[1]);
    const std::string info = PdfInfo(files.dir.File("same0.pdf"));
    EXPECT_NE(info.find(p.size), std::string::npos) << info;
    EXPECT_NE(info.find("Title:           Relay test of FOUND.OV1"), std::string::npos) << info;
    // Selectable text in the standard fonts, named and not embedded.
    EXPECT_NE(bytes[0].find("/BaseFont /Courier"), std::string::npos);
    EXPECT_NE(bytes[0].find("/BaseFont /Helvetica-Bold"), std::string::npos);
    EXPECT_EQ(bytes[0].find("/FontFile"), std::string::npos);
  }
}

TEST(TestReportPdf, WithoutResultsTheReportIsTheFormToFillIn) {
  ReportFiles files;
  const auto r = files.Report(With({"--as-found", "FOUND.OV1", "-o", "form.pdf"}), nullptr);
  EXPECT_EQ(r.status, 0) << r.errors;
  const auto lines = PdfLines(files.dir.File("form.pdf"));
  const std::string text = files.Joined("form.pdf");
  EXPECT_NE(text.find("Overall verdict: PASS / FAIL (circle one)"), std::string::npos);
  EXPECT_NE(LineWith(lines, "Date:").find("______"), std::string::npos);  // no results, no date
  EXPECT_NE(text.find("none yet: the measured times are to be filled in by hand"),
            std::string::npos);
  const std::string shot = LineWith(lines, "thermal timing at 2 x FLA");
  EXPECT_NE(shot.find("________ ________ ________"), std::string::npos) << shot;
  int shots = 0;
  for (const std::string& line : lines) {
    if (line.find("________ ________ ________") == std::string::npos) continue;
    ++shots;
    for (const char* verdict : {" pass", " fail", "not tested"})
      EXPECT_EQ(line.find(verdict), std::string::npos) << line;
  }
  EXPECT_EQ(shots, 12);  // the plan of docs/testing.md
}

TEST(TestReportPdf, ManyShotsTakeSeveralPagesEachShotOnce) {
  ReportFiles files;
  std::string results;
  constexpr int kShots = 150;
  for (int i = 0; i < kShots; ++i)
    results += "2x," + std::to_string(86 + i % 8) + ",shot number " + std::to_string(i) + "\n";
  WriteFileBytes(files.dir.File("many.csv"), results);
  const auto r =
      files.Report(With({"--as-found", "FOUND.OV1", "--results", "many.csv", "-o", "many.pdf"}));
  EXPECT_EQ(r.status, 0) << r.errors;
  const std::string info = PdfInfo(files.dir.File("many.pdf"));
  const std::string text = files.Joined("many.pdf");
  const auto pagesAt = info.find("Pages:");
  ASSERT_NE(pagesAt, std::string::npos) << info;
  const int pages = std::atoi(info.c_str() + pagesAt + 6);
  EXPECT_GE(pages, 3) << info;
  const std::string last = "page " + std::to_string(pages) + " of " + std::to_string(pages);
  EXPECT_NE(text.find(last), std::string::npos) << last;
  EXPECT_NE(text.find("Shots (continued)"), std::string::npos);
  for (int i = 0; i < kShots; ++i) {
    const std::string name = "shot number " + std::to_string(i) + "\n";
    const auto at = text.find(name);
    EXPECT_NE(at, std::string::npos) << name;
    EXPECT_EQ(text.find(name, at + 1), std::string::npos) << name;
  }
  EXPECT_NE(text.find("150 pass, 0 fail, 0 not tested"), std::string::npos);
}

TEST(TestReportPdf, TheStudyGivesTheTitleTheMotorAndTheTransformer) {
  ReportFiles files;
  // A title with an escape sequence in it: shown, never sent on as control bytes.
  WriteFileBytes(files.dir.File("study.toml"),
                 "title = \"Pump P-7\\u001b[2J, secondary injection\"\nsettings = \"FOUND.OV1\"\n"
                 "[motor]\nfla = 134\nlocked_rotor = 6\nacceleration_time = 8\n"
                 "[ct]\nprimary = 200\nsecondary = 5\n");
  const std::string longName(150, 'r');
  std::filesystem::copy_file(files.dir.File("pass.csv"), files.dir.File(longName + ".csv"));
  const auto r = files.Report({"--as-found", "FOUND.OV1", "--results", longName + ".csv", "--study",
                               "study.toml", "-o", "study.pdf"});
  EXPECT_EQ(r.status, 0) << r.errors;
  const std::string text = files.Joined("study.pdf");
  for (const char* part :
       {"Pump P-7?[2J, secondary injection", "Overall verdict: PASS",
        "Study:               study.toml",
        "full load 134 A, locked rotor 6 x FLA, acceleration 8 s", "Current transformer: 200:5"})
    EXPECT_NE(text.find(part), std::string::npos) << part;
  EXPECT_EQ(text.find('\x1b'), std::string::npos);
  // The long name wraps within the page, every letter of it kept.
  const auto lines = PdfLines(files.dir.File("study.pdf"));
  std::string shown;
  for (const std::string& line : lines)
    if (line.find("rrrr") != std::string::npos) {
      EXPECT_LE(line.size(), 130u) << line;
      for (char c : line)
        if (c == 'r') shown += c;
    }
  EXPECT_EQ(shown.size(), longName.size());
}

// docs/testing.md shows the report and the form of docs/examples/: each is what its command
// writes now, byte for byte.
TEST(TestReportPdf, TheWalkthroughsReportsAreWhatTheCommandsWrite) {
  const std::filesystem::path examples =
      std::filesystem::path(OVCURVE_SOURCE_DIR) / "docs/examples";
  ReportFiles files;
  for (const char* input : {"MOTOR1.OV1", "LEFT1.OV1", "results.csv"})
    std::filesystem::copy_file(examples / input, files.dir.File(input),
                               std::filesystem::copy_options::overwrite_existing);
  const struct {
    std::vector<std::string> args;
    const char* file;
    int status;
  } cases[] = {
      {With({"--as-found", "MOTOR1.OV1", "--as-left", "LEFT1.OV1", "--results", "results.csv"}),
       "report.pdf", 3},
      {With({"--as-found", "MOTOR1.OV1"}), "form.pdf", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    auto args = c.args;
    args.insert(args.end(), {"-o", c.file});
    const auto r = files.Report(args);
    EXPECT_EQ(r.status, c.status) << r.errors;
    EXPECT_TRUE(ReadWholeFile(files.dir.File(c.file)) == ReadWholeFile(examples / c.file));
  }
}

TEST(TestReportPdf, ExitStatusesAndRefusals) {
  ReportFiles files;
  WriteFileBytes(files.dir.File("bad.csv"), "2x,soon\n");
  const struct {
    std::vector<std::string> args;
    int status;
    const char* says;
  } cases[] = {
      {With({"--as-found", "FOUND.OV1", "--results", "pass.csv", "-o", "ok.pdf"}), 0, ""},
      {With({"--as-found", "FOUND.OV1", "--results", "bad.csv", "-o", "x.pdf"}), 1, "bad.csv:1"},
      {With({"--as-found", "MISSING.OV1", "-o", "x.pdf"}), 1, "MISSING.OV1"},
      {{"--as-found", "FOUND.OV1", "-o", "x.pdf"}, 1, "--fla or --study"},
      {{"--as-found", "FOUND.OV1", "--fla", "134", "--results", "results.csv", "-o", "x.pdf"},
       1,
       "results.csv:2"},  // 6.7As without the transformer
      {With({"--as-found", "FOUND.OV1"}), 64, "-o REPORT.pdf"},
      {With({"-o", "x.pdf"}), 64, "--as-found"},
      {With({"--as-found", "FOUND.OV1", "--paper", "legal", "-o", "x.pdf"}), 64, "letter or a4"},
      {With({"--as-found", "FOUND.OV1", "--format", "csv", "-o", "x.pdf"}), 64, "--format"},
      {With({"FOUND.OV1", "--as-found", "FOUND.OV1", "-o", "x.pdf"}), 64, "as options"},
  };
  for (const auto& c : cases) {
    std::string command;
    for (const auto& a : c.args) command += a + " ";
    SCOPED_TRACE(command);
    const auto r = files.Report(c.args);
    EXPECT_EQ(r.status, c.status) << r.errors;
    EXPECT_NE(r.errors.find(c.says), std::string::npos) << r.errors;
    if (c.status != 0) {
      EXPECT_FALSE(std::filesystem::exists(files.dir.File("x.pdf")));
    }
  }
  // The report's options are not test check's.
  const auto check = RunProgram(files.dir.path(), {"test", "check", "FOUND.OV1", "pass.csv",
                                                   "--fla", "134", "--as-left", "LEFT.OV1"});
  EXPECT_EQ(check.status, 64);
  EXPECT_NE(check.errors.find("--as-left is for test report"), std::string::npos) << check.errors;
}

}  // namespace
}  // namespace ovcurve
