// show and set as a script runs them: show's JSON read back and in the screen's order, set's
// refusals leaving the file as it was, and the warnings only --accept-warnings gets past.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "model/settings_table.h"
#include "settings_file/settings_record.h"
#include "tests/analysis/json_reader.h"
#include "tests/support/run_program.h"

namespace ovcurve {
namespace {

using testing::JsonReader;
using testing::ReadWholeFile;
using testing::TempDir;
using testing::WriteFileBytes;

using Ran = testing::OutputRun;

Ran RunWithOutput(const TempDir& dir, std::vector<std::string> args) {
  return testing::RunProgramWithOutput(dir.path(), std::move(args));
}

ProtectionSettings Defaults() {
  ProtectionSettings s;
  SetDefaultSettings(s);
  return s;
}

ProtectionSettings Loaded(const std::string& path) {
  auto settings = DecodeSettingsFile(ReadWholeFile(path));
  EXPECT_TRUE(settings.HasValue()) << path;
  return settings ? *settings : ProtectionSettings{};
}

TEST(ShowCommand, JsonHoldsTheTwelveSettingsInTheScreensOrder) {
  TempDir dir;
  WriteFileBytes(dir.File("M.OV1"), EncodeSettingsFile(Defaults()));
  const Ran ran = RunWithOutput(dir, {"show", "M.OV1", "--format", "json"});
  ASSERT_EQ(ran.status, 0) << ran.errors;
  EXPECT_EQ(ran.errors, "");
  const auto json = JsonReader(ran.out).Read();
  ASSERT_TRUE(json) << ran.out;
  EXPECT_EQ(json->fields.size(), 12u);
  const char* shown[] = {"800",  "1",  "600", "100", "15",  "60",
                         "1200", "60", "240", "0",   "100", "10"};
  std::size_t at = 0;
  for (std::size_t i = 0; i < kSettingsTable.size(); ++i) {
    const std::string name = kSettingsTable[i].name;
    EXPECT_EQ((*json)[name].text, shown[i]) << name;
    EXPECT_EQ((*json)[name].kind, testing::JsonValue::Kind::Number) << name;
    const auto found = ran.out.find("\"" + name + "\"");
    EXPECT_GT(found, at == 0 ? found - 1 : at) << name << " out of the screen's order";
    at = found;
  }
  EXPECT_EQ(RunWithOutput(dir, {"show", "M.OV1", "--format", "json"}).out, ran.out);  // same bytes
}

TEST(ShowCommand, TextListsEachSettingAndTheWarningsGoToStandardError) {
  TempDir dir;
  ProtectionSettings s = Defaults();
  s.instOvercurrent = 5.0f;  // below the locked rotor current: both of their warnings
  s.lineFrequency = "5\"";   // a file may hold any two characters
  WriteFileBytes(dir.File("M.OV1"), EncodeSettingsFile(s));
  const Ran text = RunWithOutput(dir, {"show", "m"});
  ASSERT_EQ(text.status, 0) << text.errors;
  EXPECT_NE(text.out.find("1) Inst. Overcurrent:"), std::string::npos) << text.out;
  EXPECT_NE(text.out.find("500 %      ioc\n"), std::string::npos) << text.out;
  EXPECT_NE(text.out.find("1 cycles ioc_delay\n"), std::string::npos) << text.out;
  EXPECT_NE(text.errors.find("ioc 500 %: WARNING - IOC is normally greater than Locked Rotor "
                             "Current\n"),
            std::string::npos)
      << text.errors;
  EXPECT_NE(text.errors.find("lrc 600 %: WARNING - Locked Rotor Current is normally less than "
                             "IOC\n"),
            std::string::npos)
      << text.errors;
  const Ran json = RunWithOutput(dir, {"show", "M.OV1", "--format=json"});
  const auto read = JsonReader(json.out).Read();
  ASSERT_TRUE(read) << json.out;
  EXPECT_EQ((*read)["frequency"].text, "5\"");
  EXPECT_EQ((*read)["frequency"].kind, testing::JsonValue::Kind::String);
}

TEST(SetCommand, ANewFileStartsFromTheStartUpValues) {
  TempDir dir;
  const Ran ran =
      RunWithOutput(dir, {"set", "motor2", "ioc=900", "frequency=50", "jam_run_delay=0"});
  ASSERT_EQ(ran.status, 0) << ran.errors;
  ProtectionSettings expected = Defaults();
  expected.instOvercurrent = 9.0f;
  expected.lineFrequency = "50";
  expected.jamRunDelay = 0;
  EXPECT_EQ(Loaded(dir.File("motor2.OV1")), expected);
  // An existing file keeps what is not named; the lower-case name is found as L finds it.
  std::filesystem::rename(dir.File("motor2.OV1"), dir.File("motor2.ov1"));
  ASSERT_EQ(RunWithOutput(dir, {"set", "motor2", "utc=115"}).status, 0);
  expected.ultimateTripCurrent = 1.15f;
  EXPECT_EQ(Loaded(dir.File("motor2.ov1")), expected);
  EXPECT_FALSE(std::filesystem::exists(dir.File("motor2.OV1")));
}

// Every refusal leaves the file's bytes as they were, with its status and a reason.
TEST(SetCommand, RefusalsLeaveTheFileAsItWas) {
  const struct {
    std::vector<std::string> words;
    int status;
    const char* reason;
  } cases[] = {
      {{"ioc=1601"}, 1, "ioc takes a whole number from 300 to 1600 %"},
      {{"ioc=800", "ioc_delay=0"}, 1, "ioc_delay takes a whole number from 1 to 20 cycles"},
      {{"frequency=55"}, 1, "60 or 50"},
      // Below the locked rotor current: the screen asks first.
      {{"ioc=600"}, 1, "--accept-warnings"},
      // The check is on the values as written: the lrc given after it counts.
      {{"lrc=400", "ioc=450", "underload=100"}, 1, "underload takes"},
      {{"underload=90", "utc=90"}, 1, "WARNING - Ult. Trip Current is normally greater"},
      {{"ioc"}, 64, "is not KEY=VALUE"},
      {{"speed=3"}, 64, "is not KEY=VALUE"},
      {{"ioc=900", "ioc=950"}, 64, "ioc is given twice"},
      {{}, 64, "no KEY=VALUE"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reason);
    TempDir dir;
    const std::string before = EncodeSettingsFile(Defaults());
    WriteFileBytes(dir.File("M.OV1"), before);
    std::vector<std::string> args = {"set", "M.OV1"};
    args.insert(args.end(), c.words.begin(), c.words.end());
    const Ran ran = RunWithOutput(dir, args);
    EXPECT_EQ(ran.status, c.status);
    EXPECT_NE(ran.errors.find(c.reason), std::string::npos) << ran.errors;
    EXPECT_EQ(ReadWholeFile(dir.File("M.OV1")), before);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                            std::filesystem::directory_iterator()),
              1);
  }
}

TEST(SetCommand, AWarningIsStoredWhenAcceptedAndOrderDoesNotMatter) {
  TempDir dir;
  ASSERT_EQ(RunWithOutput(dir, {"set", "A.OV1", "ioc=450", "lrc=400"}).status, 0);
  ASSERT_EQ(RunWithOutput(dir, {"set", "B.OV1", "lrc=400", "ioc=450"}).status, 0);
  EXPECT_EQ(ReadWholeFile(dir.File("A.OV1")), ReadWholeFile(dir.File("B.OV1")));
  const Ran ran = RunWithOutput(dir, {"set", "A.OV1", "ioc=400", "--accept-warnings"});
  ASSERT_EQ(ran.status, 0) << ran.errors;
  EXPECT_NE(ran.errors.find("ioc 400 %: WARNING - IOC is normally greater than Locked Rotor "
                            "Current (accepted)"),
            std::string::npos)
      << ran.errors;
  EXPECT_EQ(Loaded(dir.File("A.OV1")).instOvercurrent, 4.0f);
}

TEST(SetCommand, AFileThatCannotBeLoadedIsNotReplaced) {
  TempDir dir;
  WriteFileBytes(dir.File("SHORT.OV1"), "12345");
  const Ran ran = RunWithOutput(dir, {"set", "SHORT.OV1", "ioc=900"});
  EXPECT_EQ(ran.status, 1);
  EXPECT_NE(ran.errors.find("nothing was written"), std::string::npos) << ran.errors;
  EXPECT_EQ(ReadWholeFile(dir.File("SHORT.OV1")), "12345");
  std::filesystem::create_directory(dir.File("FOLDER.OV1"));
  EXPECT_EQ(RunWithOutput(dir, {"set", "FOLDER.OV1", "ioc=900"}).status, 1);
  EXPECT_EQ(RunWithOutput(dir, {"show", "MISSING.OV1"}).status, 1);
}

}  // namespace
}  // namespace ovcurve
