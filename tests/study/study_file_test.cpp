// The study file and its curve tables: what they hold, and every refusal at the file, line
// and column of the fault, so that a misspelt key is never quietly left at its default.
#include "study/study_file.h"

#include <gtest/gtest.h>

#include <string>

namespace ovcurve {
namespace {

constexpr const char* kLeast =
    "settings = \"M.OV1\"\n"
    "[motor]\n"
    "fla = 25\n"
    "locked_rotor = 6\n"
    "acceleration_time = 5.5\n";

TEST(StudyFile, TheLeastFileTakesEveryDefault) {
  const auto study = ParseStudy(kLeast, "s.toml");
  ASSERT_TRUE(study.HasValue()) << study.Reason();
  EXPECT_EQ(study->settings, "M.OV1");
  EXPECT_EQ(study->title, std::nullopt);
  EXPECT_EQ(study->motor.fla, 25);
  EXPECT_EQ(study->motor.accelerationTime, 5.5);
  EXPECT_EQ(study->motor.startingVoltage, 100);
  EXPECT_EQ(study->motor.asymmetry, 1.6);
  EXPECT_EQ(study->motor.serviceFactor, 1.0);
  EXPECT_EQ(study->motor.hotStallTime, std::nullopt);
  EXPECT_EQ(study->checks.startMargin, 0.10);
  EXPECT_EQ(study->checks.stallMargin, 0);
  EXPECT_EQ(study->checks.cti, 0.3);
  EXPECT_EQ(study->HighestAmps(), 2500);  // 100 x FLA without a fault current
  EXPECT_TRUE(study->devices.empty());
}

TEST(StudyFile, TextBeyondAsciiInStringsAndComments) {
  const std::string text =
      "# Pompe \xc3\xa9\ntitle = \"Pompe \xc3\xa9 \\\" #\" # \xe2\x80\x94\n" + std::string(kLeast) +
      "[[device]]\nname = '\xd0\xb6'\nrole = \"shown\"\n" + "curve = [[1, 2]]\n";
  const auto study = ParseStudy(text, "s.toml");
  ASSERT_TRUE(study.HasValue()) << study.Reason();
  EXPECT_EQ(study->title, "Pompe \xc3\xa9 \" #");
  EXPECT_EQ(study->devices[0].name, "\xd0\xb6");
}

TEST(StudyFile, DevicesAndLimitsAreReadInTheirUnits) {
  const std::string text = std::string(kLeast) +
                           "starting_voltage = 80\n"
                           "thermal_limit = [[2, 100], [4, 30]]\n"
                           "[system]\nfault_current = 4000\n"
                           "[[device]]\nname = \"fuse\"\nrole = \"upstream\"\n"
                           "curve = [[100, 50, 90], [1000, 0.5]]\n"
                           "[[device]]\nname = \"cable\"\nrole = \"protected\"\n"
                           "kind = \"cable\"\narea_mm2 = 16\nk = 143\n"
                           "[[device]]\nname = \"b\"\nrole = \"shown\"\npoints = \"b.csv\"\n";
  const auto study = ParseStudy(text, "s.toml");
  ASSERT_TRUE(study.HasValue()) << study.Reason();
  EXPECT_DOUBLE_EQ(study->motor.StartingMultiple(), 4.8);
  ASSERT_EQ(study->motor.thermalLimit.size(), 2u);
  EXPECT_EQ(study->motor.thermalLimit[0].amps, 50);  // multiples of FLA, held in amperes
  EXPECT_EQ(study->HighestAmps(), 4000);
  ASSERT_EQ(study->devices.size(), 3u);
  EXPECT_EQ(study->devices[0].role, DeviceRole::Upstream);
  EXPECT_EQ(study->devices[0].curve[0].maxSeconds, 90);
  EXPECT_EQ(study->devices[0].curve[1].minSeconds, 0.5);  // a line: both times the same
  EXPECT_EQ(study->devices[0].curve[1].maxSeconds, 0.5);
  EXPECT_EQ(study->devices[1].cableK, 143);
  EXPECT_EQ(study->devices[2].pointsFile, "b.csv");
  EXPECT_EQ(study->devices[2].pointsPlace.line, 23);
}

// Each fault with the place it is reported at and the words that say what was expected.
TEST(StudyFile, EveryRefusalNamesItsPlace) {
  const struct {
    std::string text;
    const char* where;
    const char* says;
  } cases[] = {
      {"settings = \"M.OV1\n", "s.toml:1:", "not TOML"},
      {std::string(kLeast) + "fla = 30\n", "s.toml:6:", "not TOML"},  // defined twice
      {std::string(kLeast) + "acceleration = 3\n",
       "s.toml:6:1:", "unknown key 'acceleration' in [motor]"},
      {std::string(kLeast) + "[checks]\ncti_s = 0.2\n",
       "s.toml:7:1:", "unknown key 'cti_s' in [checks]"},
      {"titel = \"x\"\n" + std::string(kLeast), "s.toml:1:1:", "unknown key 'titel'"},
      {std::string(kLeast) + "[[record]]\nfile = \"a.csv\"\n", "s.toml:6:", "name is required"},
      {std::string(kLeast) + "[[record]]\nname = \"a\"\nfile = \"a.txt\"\n",
       "s.toml:8:8:", "file: expected a .csv, or a COMTRADE .cfg"},
      {std::string(kLeast) + "[[record]]\nname = \"a\"\nfile = \"a.cfg\"\nchanel = \"IA\"\n",
       "s.toml:9:1:", "unknown key 'chanel' in [[record]]"},
      {std::string(kLeast) + "[[record]]\nname = \"a\"\nfile = \"a.csv\"\n" +
           "[[record]]\nname = \"a\"\nfile = \"b.csv\"\n",
       "s.toml:9:", "the name 'a' is taken by another record"},
      {std::string(kLeast) + "[[device]]\nname = \"f\"\nrole = \"upstream\"\ncurv = [[1, 2]]\n",
       "s.toml:9:1:", "unknown key 'curv' in [[device]]"},
      {"settings = \"M.OV1\"\n[motor]\nfla = 25\nlocked_rotor = 6\nacceleration_time = \"5\"\n",
       "s.toml:5:21:", "acceleration_time: expected a number"},
      {"settings = \"M.OV1\"\n[motor]\nfla = 0\nlocked_rotor = 6\nacceleration_time = 5\n",
       "s.toml:3:7:", "motor.fla: expected a number from 0.01 to 100000 (amperes), not 0"},
      {"settings = \"M.OV1\"\n[motor]\nfla = 25\nacceleration_time = 5\n",
       "s.toml:2:1:", "motor.locked_rotor is required"},
      {"[motor]\nfla = 25\nlocked_rotor = 6\nacceleration_time = 5\n",
       "s.toml:1:1:", "settings (the relay's .OV1 file) is required"},
      {std::string(kLeast) + "thermal_limit = [[4, 30], [2, 100]]\n", "s.toml:6:", "must rise"},
      {std::string(kLeast) + "[[device]]\nname = \"f\"\nrole = \"up\"\ncurve = [[1, 2]]\n",
       "s.toml:8:8:", "role: expected"},
      {std::string(kLeast) + "[[device]]\nname = \"f\"\nrole = \"upstream\"\n",
       "s.toml:6:", "exactly one of points"},
      {std::string(kLeast) + "[[device]]\nname = \"f\"\nrole = \"shown\"\ncurve = [[1, 5, 2]]\n",
       "s.toml:9:", "maximum time is below its minimum"},
      {std::string(kLeast) + "[[device]]\nname = \"c\"\nrole = \"protected\"\nkind = \"cable\"\n"
                             "area_mm2 = 16\n",
       "s.toml:6:", "k is required"},
      {std::string(kLeast) + "[system]\nfault_current = 20\n",
       "s.toml:7:17:", "above the motor's full load amps"},
      {std::string(kLeast) + "[[device]]\nname = \"f\"\nrole = \"shown\"\ncurve = [[1, 2]]\n"
                             "[[device]]\nname = \"f\"\nrole = \"shown\"\ncurve = [[1, 2]]\n",
       "s.toml:10:", "the name 'f' is taken"},
      {"settings = \"M.OV1\"\nmotor = 3\n", "s.toml:2:9:", "motor: expected a table [motor]"},
      {std::string("\xff\xfe"), "s.toml:1:1:", "not ASCII outside a string or a comment"},
      // Beyond ASCII only in strings and comments; a title of any script is fine.
      {std::string(kLeast) + "fla\xc3\xa9 = 3\n", "s.toml:6:4:", "not ASCII outside a string"},
      {"title = \"\xc3\xa9\" \xc3\xa9\n" + std::string(kLeast),
       "s.toml:1:13:", "not ASCII outside a string"},
      {"title = \"\"\"a\\\n  \xc3\xa9\"\"\"\n" + std::string(kLeast),
       "s.toml:2:3:", "first after a line-ending backslash"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const auto study = ParseStudy(c.text, "s.toml");
    ASSERT_FALSE(study.HasValue());
    EXPECT_EQ(study.Reason().rfind(c.where, 0), 0u) << study.Reason();
    EXPECT_NE(study.Reason().find(c.says), std::string::npos) << study.Reason();
  }
}

// Damaged files, byte by byte: each is read or refused with a place, never more.
TEST(StudyFile, AnyBytesAreReadOrRefused) {
  const std::string example = std::string(kLeast) +
                              "thermal_limit = [[2, 100]]\n[[device]]\nname = \"f\"\n"
                              "role = \"upstream\"\ncurve = [[100, 5, 9], [900, 0.5, 1]]\n";
  unsigned seed = 12345;
  for (int run = 0; run < 3000; ++run) {
    std::string text = example;
    for (int flips = 0; flips < 1 + run % 4; ++flips) {
      seed = seed * 1103515245u + 12345u;
      text[(seed >> 8) % text.size()] = static_cast<char>(seed >> 20);
    }
    const auto study = ParseStudy(text, "s.toml");
    if (!study) {
      EXPECT_EQ(study.Reason().rfind("s.toml:", 0), 0u) << study.Reason();
    }
    const auto curve = ParseCurveTable(text, "f.csv");
    if (!curve) {
      EXPECT_EQ(curve.Reason().rfind("f.csv:", 0), 0u) << curve.Reason();
    }
  }
}

TEST(StudyFile, AFileBeyondItsBoundIsRefusedUnread) {
  const std::string big(kMostStudyFileBytes + 1, '#');
  const auto study = ParseStudy(big, "s.toml");
  ASSERT_FALSE(study.HasValue());
  EXPECT_NE(study.Reason().find("at most"), std::string::npos) << study.Reason();
}

TEST(CurveTable, ReadsLinesAndBandsUnderAHeader) {
  const auto curve =
      ParseCurveTable("amperes,min,max\r\n\n300,400,800\r\n1000 , 5, 10\n5000,0.5,1", "f.csv");
  ASSERT_TRUE(curve.HasValue()) << curve.Reason();
  ASSERT_EQ(curve->size(), 3u);
  EXPECT_EQ((*curve)[1].amps, 1000);
  EXPECT_EQ((*curve)[1].maxSeconds, 10);
  const auto line = ParseCurveTable("100,20\n200,5\n", "l.csv");
  ASSERT_TRUE(line.HasValue()) << line.Reason();
  EXPECT_EQ((*line)[1].minSeconds, 5);
  EXPECT_EQ((*line)[1].maxSeconds, 5);
}

TEST(CurveTable, EveryRefusalNamesItsPlace) {
  const struct {
    const char* text;
    const char* says;
  } cases[] = {
      {"100,20\n200,x\n", "f.csv:2:5: expected amperes,seconds"},
      {"100,20\n200\n", "f.csv:2:1: expected amperes,seconds"},
      {"a,b\nc,d\n", "f.csv:2:1: expected amperes,seconds"},  // one header line only
      {"100,20\n100,10\n", "f.csv:2:1: the currents must rise"},
      {"100,20,10\n", "f.csv:1:8: a band's maximum time is below its minimum"},
      {"100,-1\n", "f.csv:1:5:"},  // a fault in the first point, not column names
      {"10,5\n100,nan\n", "f.csv:2:5:"},
      {"10,5\n1e400,3\n", "f.csv:2:1:"},
      {"", "f.csv:1:1: no points"},
      {"amperes,seconds\n", "f.csv:1:1: no points"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const auto curve = ParseCurveTable(c.text, "f.csv");
    ASSERT_FALSE(curve.HasValue());
    EXPECT_EQ(curve.Reason().rfind(c.says, 0), 0u) << curve.Reason();
  }
  std::string many;
  for (std::size_t i = 1; i <= kMostCurvePoints + 1; ++i) many += std::to_string(i) + ",1\n";
  const auto curve = ParseCurveTable(many, "f.csv");
  ASSERT_FALSE(curve.HasValue());
  EXPECT_NE(curve.Reason().find("at most"), std::string::npos);
}

}  // namespace
}  // namespace ovcurve
