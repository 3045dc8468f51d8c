// The trip, points and compare subcommands as a user runs them: the review sheet of the two
// worked examples read back from its PDF text, and the refusals of bad files and options,
// none of which leaves an output file behind.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "analysis/settings_comparison.h"
#include "app/options.h"
#include "settings_file/settings_record.h"
#include "tests/analysis/json_reader.h"
#include "tests/support/example_settings.h"
#include "tests/support/pdf_text.h"
#include "tests/support/python_run.h"
#include "tests/support/run_program.h"

namespace ovcurve {
namespace {

using testing::PdfLines;
using testing::ReadWholeFile;
using testing::RunProgram;
using testing::TempDir;
using testing::WriteFileBytes;

ProtectionSettings FirstExample() {
  ProtectionSettings s;
  SetDefaultSettings(s);
  return s;
}

// The two worked examples as FIRST.OV1 and SECOND.OV1.
struct ExampleFiles {
  ExampleFiles() {
    WriteFileBytes(dir.File("FIRST.OV1"), EncodeSettingsFile(FirstExample()));
    WriteFileBytes(dir.File("SECOND.OV1"), EncodeSettingsFile(testing::SecondExample()));
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
      names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  TempDir dir;
};

// The line holding a setting's label, from the label on, trailing blanks dropped.
std::string RowOf(const std::vector<std::string>& lines, const std::string& label) {
  for (const auto& line : lines)
    if (const auto at = line.find(label); at != std::string::npos) {
      std::string row = line.substr(at);
      while (!row.empty() && row.back() == ' ') row.pop_back();
      return row;
    }
  return {};
}

bool Contains(const std::vector<std::string>& lines, const std::string& text) {
  for (const auto& line : lines)
    if (line.find(text) != std::string::npos) return true;
  return false;
}

TEST(CompareSheet, MarksExactlyTheChangedSettingsOfTheWorkedExamples) {
  ExampleFiles files;
  const auto result =
      RunProgram(files.dir.path(), {"compare", "FIRST.OV1", "SECOND.OV1", "-o", "review.pdf"});
  EXPECT_EQ(result.status, 1) << result.errors;  // different, as cmp says it
  const auto lines = PdfLines(files.dir.File("review.pdf"));
  const auto rows = CompareSettings(FirstExample(), testing::SecondExample());
  int marked = 0;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.label);
    const std::string text = RowOf(lines, row.label);
    ASSERT_FALSE(text.empty());
    EXPECT_NE(text.find(" " + row.asFound + " "), std::string::npos) << text;
    EXPECT_EQ(text.ends_with("*"), row.label != "3) Locked Rotor Current (%)") << text;
    marked += text.ends_with("*");
  }
  EXPECT_EQ(marked, 11);
  EXPECT_EQ(RowOf(lines, "7) Jam Trip Current (%)"),
            "7) Jam Trip Current (%)              1200       300 *");
  for (const char* text :
       {"As found: FIRST.OV1", "As left: SECOND.OV1", "modified 20", "CHANGED: 11 of 12",
        "Reviewed by:", "Date:", "CURRENT (x FLA)", "as found (dashed)", "as left (solid)"})
    EXPECT_TRUE(Contains(lines, text)) << text;
  EXPECT_EQ(files.Names(), (std::vector<std::string>{"FIRST.OV1", "SECOND.OV1", "review.pdf"}));
}

TEST(CompareSheet, IdenticalSettingsSaySoOnTheSheetAndInTheStatus) {
  ExampleFiles files;
  WriteFileBytes(files.dir.File("COPY.OV1"),
                 ReadWholeFile(files.dir.File("SECOND.OV1")) + "past the end");
  const auto result = RunProgram(files.dir.path(), {"compare", "SECOND", "COPY.OV1", "-o",
                                                    "same.pdf", "--fla", "25", "--scale", "1.75"});
  EXPECT_EQ(result.status, 0) << result.errors;
  const auto lines = PdfLines(files.dir.File("same.pdf"));
  EXPECT_TRUE(Contains(lines, "IDENTICAL"));
  EXPECT_TRUE(Contains(lines, "CURRENT (A)"));
  EXPECT_TRUE(Contains(lines, "2500"));  // 100 x FLA of 25 A
  EXPECT_TRUE(Contains(lines, "As found: SECOND.OV1"));
  for (const auto& row : CompareSettings(testing::SecondExample(), testing::SecondExample()))
    EXPECT_FALSE(RowOf(lines, row.label).ends_with("*")) << row.label;
}

TEST(CompareSheet, PngIsALetterSheet) {
  ExampleFiles files;
  EXPECT_EQ(RunProgram(files.dir.path(), {"compare", "FIRST.OV1", "SECOND.OV1", "-o", "review.png"})
                .status,
            1);
  EXPECT_EQ(testing::PngSize(files.dir.File("review.png")), std::make_pair(1275, 1650));
}

TEST(AnalysisCommands, TripAndPointsWriteTheirFilesWhole) {
  ExampleFiles files;
  auto r = RunProgram(files.dir.path(), {"trip", "SECOND.OV1", "--at", "50A,250A", "--fla", "25",
                                         "--ct", "100:5", "--format", "json", "-o", "trip.json"});
  ASSERT_EQ(r.status, 0) << r.errors;
  const auto doc = testing::JsonReader(ReadWholeFile(files.dir.File("trip.json"))).Read();
  ASSERT_TRUE(doc);
  ASSERT_EQ(doc->items.size(), 2u);
  // 50 A is 2 x FLA: below the jam current, thermal 360 / 4 = 90 s; 250 A is IOC: 0.12 s.
  EXPECT_EQ((*doc)[0]["current"].text, "2");
  EXPECT_EQ((*doc)[0]["secondary"].text, "2.5");
  EXPECT_EQ((*doc)[0]["first"].text, "thermal");
  EXPECT_EQ((*doc)[0]["seconds"].text, "90");
  EXPECT_EQ((*doc)[1]["first"].text, "ioc");
  EXPECT_EQ((*doc)[1]["seconds"].text, "0.12");
  EXPECT_EQ((*doc)[1]["elements"]["jam"].text, "2");

  r = RunProgram(files.dir.path(), {"points", "SECOND.OV1", "--format", "svg", "-o", "curve.svg"});
  ASSERT_EQ(r.status, 0) << r.errors;
  EXPECT_TRUE(ReadWholeFile(files.dir.File("curve.svg")).starts_with("<?xml"));
  EXPECT_EQ(files.Names(),
            (std::vector<std::string>{"FIRST.OV1", "SECOND.OV1", "curve.svg", "trip.json"}));
}

// Reads each output as its format's own parser does (python3's xml.etree, json and csv, with
// strict UTF-8) and prints the SVGs' titles, one a line; false when any does not parse.
bool ParsedByPython(const TempDir& dir, const std::vector<std::string>& files,
                    std::string& titles) {
  return testing::RunPython(
      dir,
      "import csv, json, sys, xml.etree.ElementTree as ET\n"
      "for name in sys.argv[1:]:\n"
      "    if name.endswith('.svg'):\n"
      "        title = ET.parse(name).getroot().find('{http://www.w3.org/2000/svg}title')\n"
      "        print(title.text)\n"
      "    elif name.endswith('.json'):\n"
      "        json.load(open(name, encoding='utf-8'))\n"
      "    else:\n"
      "        rows = list(csv.reader(open(name, encoding='utf-8', newline='')))\n"
      "        assert rows and all(len(r) == len(rows[0]) for r in rows), name\n",
      files, titles);
}

TEST(AnalysisCommands, EachDataOutputParsesWhateverTheFileIsNamed) {
  // Names with control characters, bytes that are not UTF-8, a character XML cannot hold
  // and XML's own markup; the SVG's title shows each as "?" (or as itself, for markup).
  const struct {
    std::string name, title;
  } kNames[] = {
      {"A\001B.OV1", "A?B.OV1"},         {"\x1b]0;title\x07.OV1", "?]0;title?.OV1"},
      {"new\nline.OV1", "new?line.OV1"}, {"caf\xe9.OV1", "caf?.OV1"},
      {"\xef\xbf\xbe.OV1", "?.OV1"},     {"a&b<c>\"d'.OV1", "a&b<c>\"d'.OV1"},
  };
  TempDir dir;
  std::vector<std::string> outputs;
  std::string expected;
  for (std::size_t i = 0; i < std::size(kNames); ++i) {
    WriteFileBytes(dir.File(kNames[i].name), EncodeSettingsFile(FirstExample()));
    const std::string n = std::to_string(i);
    const std::vector<std::pair<std::string, std::string>> kRuns = {{"points", "svg"},
                                                                    {"points", "json"},
                                                                    {"points", "csv"},
                                                                    {"trip", "json"},
                                                                    {"trip", "csv"}};
    for (const auto& [command, format] : kRuns) {
      const std::string out = command + n + "." + format;
      const auto run =
          RunProgram(dir.path(), {command, kNames[i].name, "--format", format, "-o", out});
      ASSERT_EQ(run.status, 0) << kNames[i].title << ": " << run.errors;
      outputs.push_back(dir.File(out));
    }
    expected += kNames[i].title + "\n";
  }
  std::string titles;
  EXPECT_TRUE(ParsedByPython(dir, outputs, titles));
  EXPECT_EQ(titles, expected);
}

// A settings file with one field changed by hand.
std::string WithField(const ProtectionSettings& base, std::size_t offset, const std::string& text) {
  std::string bytes = EncodeSettingsFile(base);
  bytes.replace(offset, text.size(), text);
  return bytes;
}

TEST(AnalysisCommands, RefuseBadFilesAndOptionsAndWriteNothing) {
  ExampleFiles files;
  const ProtectionSettings s = FirstExample();
  WriteFileBytes(files.dir.File("SHORT.OV1"), EncodeSettingsFile(s).substr(0, 200));
  WriteFileBytes(files.dir.File("NOSTALL.OV1"), WithField(s, 80, " 0 "));
  WriteFileBytes(files.dir.File("HZ.OV1"), WithField(s, 220, "55"));
  WriteFileBytes(files.dir.File("NOIOC.OV1"), WithField(s, 0, " 0 "));
  WriteFileBytes(files.dir.File("old.csv"), "kept");
  const auto before = files.Names();
  const struct {
    std::vector<std::string> args;
    int status;
    const char* says;
  } cases[] = {
      {{"trip", "SHORT.OV1", "-o", "new.csv"}, 1, "not a settings file"},
      {{"trip", "MISSING.OV1", "-o", "new.csv"}, 1, "cannot read MISSING.OV1"},
      {{"trip", "NOSTALL.OV1", "-o", "old.csv"}, 1, "cold stall time"},
      {{"points", "HZ.OV1", "-o", "new.csv"}, 1, "line frequency is \"55\""},
      {{"points", "NOIOC.OV1", "-o", "old.csv"}, 1, "instantaneous overcurrent"},
      {{"compare", "FIRST.OV1", "SHORT.OV1", "-o", "new.pdf"}, 2, "not a settings file"},
      {{"compare", "HZ.OV1", "FIRST.OV1", "-o", "new.pdf"}, 2, "line frequency"},
      {{"compare", "FIRST.OV1", "SECOND.OV1", "-o", "missing-folder/new.pdf"}, 2, "cannot write"},
      {{"compare", "FIRST.OV1", "SECOND.OV1", "-o", "."}, 64, "must end in .pdf or .png"},
      {{"compare", "FIRST.OV1", "SECOND.OV1", "-o", "new.txt"}, 64, "must end in .pdf or .png"},
      {{"compare", "FIRST.OV1", "-o", "new.pdf"}, 64, "two settings files"},
      {{"compare", "FIRST.OV1", "SECOND.OV1"}, 64, "no output file"},
      {{"compare", "FIRST.OV1", "SECOND.OV1", "-o", "new.pdf", "--scale", "2"},
       64,
       "--scale takes"},
      {{"trip", "FIRST.OV1", "--at", "1,x", "-o", "new.csv"}, 64, "--at takes"},
      {{"trip", "FIRST.OV1", "--at", "1,-2", "-o", "new.csv"}, 64, "--at takes"},
      {{"trip", "FIRST.OV1", "--at", "", "-o", "new.csv"}, 64, "--at takes"},
      {{"trip", "FIRST.OV1", "--ct", "100:5", "-o", "new.csv"}, 64, "--ct needs --fla"},
      {{"trip", "FIRST.OV1", "--ct", "100/5", "--fla", "10"}, 64, "--ct takes"},
      {{"trip", "FIRST.OV1", "--fla", "0.001"}, 64, "--fla takes"},
      {{"trip", "FIRST.OV1", "--format", "xml"}, 64, "--format takes"},
      {{"trip", "FIRST.OV1", "--phase", "stopped"}, 64, "--phase takes"},
      {{"trip", "FIRST.OV1", "--scale", "1"}, 64, "unknown option --scale"},
      {{"trip", "FIRST.OV1", "--at"}, 64, "--at needs a value"},
      {{"trip", "FIRST.OV1", "--at", "480A", "-o", "new.csv"}, 64, "needs the motor's full load"},
      {{"trip", "FIRST.OV1", "--at", "8As", "--fla", "134"}, 64, "needs the transformer's ratio"},
      {{"trip", "FIRST.OV1", "--at", "2y"}, 64, "not '2y'"},
      {{"trip", "FIRST.OV1", "--tolerance", "5"}, 64, "--tolerance: a tolerance is P%,Tms"},
      {{"trip", "FIRST.OV1", "--tolerance", "motor=5%"}, 64, "--tolerance: a tolerance"},
      {{"points", "FIRST.OV1", "--format", "table", "-o", "new.txt"}, 64, "needs --fla"},
      {{"points", "FIRST.OV1", "--fla", "10", "--ct", "100:5"}, 64, "--ct is for --format table"},
      {{"points", "FIRST.OV1", "--format", "pdf"}, 64, "--format takes"},
      {{"points"}, 64, "no settings file"},
      {{"--headless", "trip", "FIRST.OV1"}, 64, "must come first"},
  };
  for (const auto& c : cases) {
    std::string command;
    for (const auto& a : c.args) command += a + " ";
    SCOPED_TRACE(command);
    const auto r = RunProgram(files.dir.path(), c.args);
    EXPECT_EQ(r.status, c.status) << r.errors;
    EXPECT_NE(r.errors.find(c.says), std::string::npos) << r.errors;
    EXPECT_EQ(files.Names(), before);
    EXPECT_EQ(ReadWholeFile(files.dir.File("old.csv")), "kept");
  }
}

// The plan as a tester takes it: the heading names what it was worked out for, a bare --at
// number is a multiple with --fla too, the CSV and JSON read as their readers read them, and
// the same command gives the same bytes.
TEST(AnalysisCommands, TripPlanAsATesterReadsIt) {
  ExampleFiles files;
  // What a command writes to its -o file, "" when it fails.
  const auto output = [&](std::vector<std::string> args) {
    args.insert(args.end(), {"-o", "out.txt"});
    const auto run = RunProgram(files.dir.path(), args);
    EXPECT_EQ(run.status, 0) << run.errors;
    return run.status == 0 ? ReadWholeFile(files.dir.File("out.txt")) : std::string();
  };
  const std::vector<std::string> plan = {"trip", "FIRST.OV1", "--fla", "134", "--ct", "200:5"};
  const std::string text = output(plan);
  EXPECT_TRUE(text.starts_with(
      "FIRST.OV1: motor running (jam and underload run delays)\n"
      "full load amps: 134 A; current transformer: 200:5\n"
      "tolerance: 5% or 40 ms, whichever is greater; a shot where no element trips passes "
      "when nothing trips within 567 s\n"))
      << text;
  EXPECT_NE(text.find("thermal timing at 2 x FLA"), std::string::npos) << text;
  EXPECT_EQ(output(plan), text);

  // 2, 4 and 6 x FLA of a 134 A motor, the secondary current 268 x 5 / 200 = 6.7 A.
  EXPECT_EQ(output({"trip", "FIRST.OV1", "--fla", "134", "--ct", "200:5", "--at", "2,536A,20.1As",
                    "--format", "csv"}),
            "current,amps,secondary,first,seconds,thermal,ioc,jam,underload,earliest,latest,"
            "window,purpose,measured\n"
            "2,268,6.7,thermal,135,135,,,,128.2,141.8,,,\n"
            "4,536,13.4,thermal,33.75,33.75,,,,32.06,35.44,,,\n"
            "6,804,20.1,thermal,15,15,,,,14.25,15.75,,,\n");

  const std::string json = output({"trip", "FIRST.OV1", "--format", "json", "--tolerance",
                                   "ioc=0%,10ms", "--phase", "starting"});
  const auto doc = testing::JsonReader(json).Read();
  ASSERT_TRUE(doc) << json;
  ASSERT_GT(doc->items.size(), 8u);
  for (const auto& shot : doc->items) {
    SCOPED_TRACE(shot["purpose"].text);
    EXPECT_FALSE(shot["purpose"].IsNull());
    EXPECT_EQ(shot["first"].IsNull(), shot["earliest"].IsNull());
    EXPECT_EQ(shot["first"].IsNull(), !shot["window"].IsNull());
    if (shot["first"].text == "ioc") {
      // 1/60 s in single precision and 10 ms, in full.
      EXPECT_EQ(shot["latest"].text, "0.02666666753590107");
    }
  }
}

// The check's exit status tells a script what the test found: 0 every shot passed, 3 one
// failed or was not tested, 1 a file it cannot use (named by line), 64 a bad command line.
TEST(AnalysisCommands, TestCheckAnswersWithItsStatus) {
  ExampleFiles files;
  WriteFileBytes(files.dir.File("PASS.csv"), "current,measured\n268A,135\n6.7As,136\n0.9,none\n");
  WriteFileBytes(files.dir.File("FAIL.csv"), "2,135\n2,142\n");
  WriteFileBytes(files.dir.File("SKIP.csv"), "2,135\n4,-\n");
  WriteFileBytes(files.dir.File("BAD.csv"), "2,135\n2,soon\n");
  const std::vector<std::string> scale = {"--fla", "134", "--ct", "200:5"};
  const struct {
    std::vector<std::string> args;
    int status;
    const char* says;
  } cases[] = {
      {{"test", "check", "FIRST.OV1", "PASS.csv"}, 0, ""},
      {{"test", "check", "FIRST.OV1", "FAIL.csv"}, 3, ""},
      {{"test", "check", "FIRST.OV1", "SKIP.csv"}, 3, ""},
      {{"test", "check", "FIRST.OV1", "BAD.csv"}, 1, "BAD.csv:2: the measured time"},
      {{"test", "check", "FIRST.OV1", "MISSING.csv"}, 1, "cannot read MISSING.csv"},
      {{"test", "check", "MISSING.OV1", "PASS.csv"}, 1, "cannot read MISSING.OV1"},
      {{"test", "chek", "FIRST.OV1", "PASS.csv"}, 64, "check, a settings file and a results"},
      {{"test", "check", "FIRST.OV1"}, 64, "check, a settings file and a results"},
      {{"test", "check", "FIRST.OV1", "PASS.csv", "--tolerance", "5"}, 64, "--tolerance"},
  };
  for (const auto& c : cases) {
    std::string command;
    for (const auto& a : c.args) command += a + " ";
    SCOPED_TRACE(command);
    auto args = c.args;
    args.insert(args.end(), scale.begin(), scale.end());
    args.insert(args.end(), {"-o", "answer.json", "--format", "json"});
    const auto r = RunProgram(files.dir.path(), args);
    EXPECT_EQ(r.status, c.status) << r.errors;
    EXPECT_NE(r.errors.find(c.says), std::string::npos) << r.errors;
    if (c.status == 0 || c.status == 3) {
      const auto doc = testing::JsonReader(ReadWholeFile(files.dir.File("answer.json"))).Read();
      ASSERT_TRUE(doc);
      EXPECT_EQ((*doc)[1]["verdict"].text, c.args[3] == "PASS.csv"   ? "pass"
                                           : c.args[3] == "FAIL.csv" ? "fail"
                                                                     : "not tested");
    }
  }
}

// docs/testing.md walks through the files of docs/examples/: each is what its command writes
// now, byte for byte.
TEST(AnalysisCommands, TheTestingWalkthroughsFilesAreWhatTheCommandsWrite) {
  const std::filesystem::path examples =
      std::filesystem::path(OVCURVE_SOURCE_DIR) / "docs/examples";
  testing::TempDir dir;
  for (const char* input : {"MOTOR1.OV1", "results.csv"})
    std::filesystem::copy_file(examples / input, dir.File(input));
  const std::vector<std::string> scale = {"--fla", "134", "--ct", "200:5"};
  const struct {
    std::vector<std::string> args;
    const char* file;
    int status;
  } cases[] = {
      {{"trip", "MOTOR1.OV1"}, "plan.txt", 0},
      {{"trip", "MOTOR1.OV1", "--format", "csv"}, "plan.csv", 0},
      {{"test", "check", "MOTOR1.OV1", "results.csv"}, "check.txt", 3},
      {{"test", "check", "MOTOR1.OV1", "results.csv", "--format", "csv"}, "check.csv", 3},
      {{"points", "MOTOR1.OV1", "--format", "table"}, "motor1-table.txt", 0},
      {{"points", "MOTOR1.OV1", "--format", "opendss"}, "motor1.dss", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    auto args = c.args;
    if (args[0] != "points" || c.args.back() == "table")
      args.insert(args.end(), scale.begin(), scale.end());
    args.insert(args.end(), {"-o", c.file});
    const auto r = RunProgram(dir.path(), args);
    EXPECT_EQ(r.status, c.status) << r.errors;
    EXPECT_EQ(ReadWholeFile(dir.File(c.file)), ReadWholeFile(examples / c.file));
  }
}

TEST(AnalysisCommands, HelpNamesEachSubcommand) {
  const std::string usage = kUsage;
  for (const char* line : {"ovcurve trip SETTINGS.OV1", "ovcurve points SETTINGS.OV1",
                           "ovcurve compare ASFOUND.OV1 ASLEFT.OV1"})
    EXPECT_NE(usage.find(line), std::string::npos) << line;
}

}  // namespace
}  // namespace ovcurve
