// ovcurve study as a script runs it: the worked example's files copied to a folder of their
// own, the exit statuses a script tells apart, and reasons that point into the right file.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/analysis/json_reader.h"
#include "tests/study/comtrade_fixture.h"
#include "tests/support/run_program.h"

namespace ovcurve {
namespace {

using testing::ReadWholeFile;
using testing::TempDir;
using testing::WriteFileBytes;

using Ran = testing::OutputRun;

Ran RunStudy(const TempDir& dir, std::vector<std::string> args) {
  args.insert(args.begin(), "study");
  return testing::RunProgramWithOutput(dir.path(), std::move(args));
}

// The worked example in dir/work/, run from dir: the study's files are found beside it.
struct Example {
  Example() {
    std::filesystem::create_directory(dir.File("work"));
    for (const char* name : {"study.toml", "fuse.csv", "MOTOR.OV1"})
      std::filesystem::copy_file(std::string(OVCURVE_SOURCE_DIR) + "/docs/examples/" + name,
                                 dir.File(std::string("work/") + name));
  }
  std::string Study() const { return ReadWholeFile(dir.File("work/study.toml")); }
  void SetStudy(const std::string& text) const {
    WriteFileBytes(dir.File("work/study.toml"), text);
  }
  TempDir dir;
};

TEST(StudyCommand, TheExamplePassesAndItsJsonReadsBack) {
  Example e;
  const Ran text = RunStudy(e.dir, {"work/study.toml"});
  EXPECT_EQ(text.status, 0) << text.errors;
  EXPECT_NE(text.out.find("protected:cable          pass          0.231 s       5000 A"),
            std::string::npos)
      << text.out;
  const Ran json = RunStudy(e.dir, {"work/study.toml", "--format", "json"});
  ASSERT_EQ(json.status, 0) << json.errors;
  const auto read = testing::JsonReader(json.out).Read();
  ASSERT_TRUE(read) << json.out;
  EXPECT_EQ((*read)["settings"].text, "MOTOR.OV1");
  EXPECT_EQ((*read)["checks"].items.size(), 6u);
  EXPECT_EQ(RunStudy(e.dir, {"work/study.toml", "--format=json"}).out, json.out);
}

TEST(StudyCommand, StatusesTellAFailedCheckFromAFileThatCannotBeUsed) {
  const struct {
    std::string from, to;  // a change to the example study
    int status;
    const char* says;
  } cases[] = {
      {"acceleration_time = 8 ", "acceleration_time = 9.2 ", 3, ""},  // needs 10.12 s
      {"cti = 0.3", "cti = 0.41", 3, ""},
      {"acceleration_time", "acceleration", 1, "work/study.toml:9:1: unknown key 'acceleration'"},
      {"fla = 100 ", "fla = [100] ", 1, "work/study.toml:7:"},
      {"\"fuse.csv\"", "\"none.csv\"", 1,
       "work/study.toml:32:10: device fuse: cannot read work/none.csv"},
      {"\"MOTOR.OV1\"", "\"NONE.OV1\"", 1, "work/study.toml:4:12: cannot read work/NONE.OV1"},
      {"[ct]", "[[record]]\nname = \"start\"\nfile = \"none.csv\"\n[ct]", 1,
       "work/study.toml:19:8: record start: cannot read work/none.csv"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.to);
    Example e;
    std::string study = e.Study();
    const auto at = study.find(c.from);
    ASSERT_NE(at, std::string::npos);
    e.SetStudy(study.replace(at, c.from.size(), c.to));
    const Ran ran = RunStudy(e.dir, {"work/study.toml"});
    EXPECT_EQ(ran.status, c.status) << ran.errors << ran.out;
    EXPECT_NE(ran.errors.find(c.says), std::string::npos) << ran.errors;
    if (c.status == 3) {
      EXPECT_NE(ran.out.find(" fail "), std::string::npos) << ran.out;
    }
  }
}

TEST(StudyCommand, ACurveTableFaultPointsIntoTheTable) {
  Example e;
  WriteFileBytes(e.dir.File("work/fuse.csv"), "amperes,min,max\n300,400,800\n1000,5\n200,1,2\n");
  const Ran ran = RunStudy(e.dir, {"work/study.toml"});
  EXPECT_EQ(ran.status, 1);
  EXPECT_NE(ran.errors.find("work/fuse.csv:4:1: the currents must rise"), std::string::npos)
      << ran.errors;
}

// Measured starts beside the example: a CSV, a COMTRADE ASCII record of 1999 and a binary one
// of 2013 (its .DAT in capitals), each found beside the study and checked.
TEST(StudyCommand, MeasuredStartsAreReadBesideTheStudy) {
  Example e;
  const std::vector<double> rms(60, 600);  // 60 cycles at 600 A: 36 x 1 s or 1.2 s of K = 360
  const std::vector<double> ascii = testing::SteppedSine(rms, 16);
  const std::vector<double> binary = testing::SteppedSine(rms, 20);
  WriteFileBytes(e.dir.File("work/start.csv"), "t,I\n0,600\n9,100\n10,100\n");  // 9 s: 0.9
  WriteFileBytes(e.dir.File("work/a.cfg"), testing::AsciiConfig1999(ascii.size()));
  WriteFileBytes(e.dir.File("work/a.dat"), testing::AsciiData(ascii));
  WriteFileBytes(e.dir.File("work/B.CFG"), testing::BinaryConfig2013("BINARY", binary.size()));
  WriteFileBytes(e.dir.File("work/B.DAT"), testing::BinaryData("BINARY", binary));
  e.SetStudy(e.Study() +
             "\n[[record]]\nname = \"csv\"\nfile = \"start.csv\"\n"
             "\n[[record]]\nname = \"ascii\"\nfile = \"a.cfg\"\nchannel = \"IA\"\n"
             "\n[[record]]\nname = \"binary\"\nfile = \"B.CFG\"\n");
  const Ran ran = RunStudy(e.dir, {"work/study.toml", "--format", "json"});
  ASSERT_EQ(ran.status, 0) << ran.errors << ran.out;
  const auto read = testing::JsonReader(ran.out).Read();
  ASSERT_TRUE(read) << ran.out;
  const auto& checks = (*read)["checks"];
  ASSERT_EQ(checks.items.size(), 9u);
  const struct {
    const char* name;
    const char* verdict;
    double margin;
  } expected[] = {{"record:csv", "pass", 1 / 1.1 - 0.9},
                  {"record:ascii", "pass", 1 / 1.1 - 0.1},
                  {"record:binary", "pass", 1 / 1.1 - 0.12}};  // 50 Hz
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE(expected[i].name);
    EXPECT_EQ(checks[6 + i]["name"].text, expected[i].name);
    EXPECT_EQ(checks[6 + i]["verdict"].text, expected[i].verdict) << checks[6 + i]["detail"].text;
    EXPECT_NEAR(checks[6 + i]["margin"].Double(), expected[i].margin, 2e-3);
  }
  // 9.1 s at 600 A uses 0.91, more than the start margin leaves.
  WriteFileBytes(e.dir.File("work/start.csv"), "t,I\n0,600\n9.1,100\n10,100\n");
  const Ran fails = RunStudy(e.dir, {"work/study.toml"});
  EXPECT_EQ(fails.status, 3) << fails.errors;
  EXPECT_NE(fails.out.find("record:csv               fail        -0.0909 %"), std::string::npos)
      << fails.out;
  // A configuration without its data file is named at the study's line for it.
  std::filesystem::remove(e.dir.File("work/a.dat"));
  const Ran missing = RunStudy(e.dir, {"work/study.toml"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.errors.find("work/study.toml:52:8: record ascii: cannot read work/a.dat"),
            std::string::npos)
      << missing.errors;
}

TEST(StudyCommand, ABadCommandLineIs64) {
  Example e;
  for (const std::vector<std::string>& args : {std::vector<std::string>{},
                                               {"work/study.toml", "work/study.toml"},
                                               {"work/study.toml", "--format", "csv"},
                                               {"work/study.toml", "--output", "x"}}) {
    EXPECT_EQ(RunStudy(e.dir, args).status, 64);
  }
  EXPECT_EQ(RunStudy(e.dir, {"work"}).status, 1);  // a folder
}

}  // namespace
}  // namespace ovcurve
