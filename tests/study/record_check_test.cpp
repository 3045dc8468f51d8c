// The check of a measured start: each element's delay and the thermal capacity either side of
// its rule by a small margin, the capacity counted over the stretch at or above the ultimate
// trip current, and a CSV record through the whole study.
#include "study/record_check.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "study/record_csv.h"
#include "tests/analysis/json_reader.h"
#include "tests/study/example_study.h"

namespace ovcurve {
namespace {

using testing::ExampleMotor;
using testing::ExampleSettings;

// Steps of current one after the other: {seconds, amperes}.
MeasuredStart Steps(std::vector<std::pair<double, double>> steps) {
  MeasuredStart start;
  double t = 0;
  for (auto [seconds, amps] : steps) {
    start.push_back({t, seconds, amps});
    t += seconds;
  }
  return start;
}

CheckResult Check(const MeasuredStart& start, ProtectionSettings settings = ExampleSettings(),
                  double startMargin = 0.10) {
  Study study = ExampleMotor();
  study.checks.startMargin = startMargin;
  StudyRecord record;
  record.name = "start";
  record.start = start;
  return RecordCheck(study, record, settings);
}

TEST(RecordCheck, EachRulePassesAndFailsEitherSideOfIt) {
  ProtectionSettings jam = ExampleSettings();  // jam at 3 x after 5 s starting
  jam.jamTripCurrent = 3.0f;
  jam.jamStartDelay = 5;
  const struct {
    const char* rule;
    MeasuredStart inside, outside;
    ProtectionSettings settings;
    double startMargin;
  } cases[] = {
      // K = 360: 600 A (6 x) for T s uses 36 T / 360 = T / 10; with a 10 % margin at most
      // 1 / 1.1 = 0.90909 may be used, 9.0909 s.
      {"thermal", Steps({{9.09, 600}, {10, 100}}), Steps({{9.091, 600}, {10, 100}}),
       ExampleSettings(), 0.10},
      // Without a margin up to the thermal trip itself, 10 s.
      {"thermal, no margin", Steps({{9.999, 600}}), Steps({{10.001, 600}}), ExampleSettings(), 0},
      // The instantaneous element at 10 x (1000 A) after its 0.1 s delay.
      {"ioc", Steps({{0.099, 1000}, {1, 600}}), Steps({{0.1001, 1000}, {1, 600}}),
       ExampleSettings(), 0.10},
      {"ioc pickup", Steps({{1, 999.9}}), Steps({{1, 1000}}), ExampleSettings(), 0.10},
      // Jam at 3 x (300 A) after its 5 s start delay.
      {"jam", Steps({{4.99, 300}, {1, 100}}), Steps({{5.01, 300}, {1, 100}}), jam, 0.10},
      // A dip below the ultimate trip current (115 A) starts the count again: two stretches of
      // 6 s at 600 A use 0.6 each; without the dip, 1.2.
      {"dip", Steps({{6, 600}, {0.5, 114}, {6, 600}}), Steps({{6, 600}, {0.5, 115}, {6, 600}}),
       ExampleSettings(), 0.10},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rule);
    const CheckResult inside = Check(c.inside, c.settings, c.startMargin);
    EXPECT_EQ(inside.name, "record:start");
    EXPECT_EQ(inside.verdict, CheckVerdict::Pass) << inside.detail;
    ASSERT_TRUE(inside.margin);
    EXPECT_GE(*inside.margin, 0);
    const CheckResult outside = Check(c.outside, c.settings, c.startMargin);
    EXPECT_EQ(outside.verdict, CheckVerdict::Fail) << outside.detail;
  }
}

TEST(RecordCheck, TheMarginIsTheCapacityLeftAndTheCurrentTheStretchsEquivalent) {
  // 4 s at 600 A and 4 s at 300 A: ∫ I² dt = 36 x 4 + 9 x 4 = 180 (x FLA² s), 0.5 of K; the
  // steady current that heats as much over 8 s is √(180 / 8) = 4.743 x FLA.
  const CheckResult r = Check(Steps({{4, 600}, {4, 300}, {5, 100}}));
  EXPECT_EQ(r.verdict, CheckVerdict::Pass);
  ASSERT_TRUE(r.margin && r.atAmps);
  EXPECT_NEAR(*r.margin, 1 / 1.1 - 0.5, 1e-9);
  EXPECT_NEAR(*r.atAmps, 100 * std::sqrt(180.0 / 8), 1e-9);
  EXPECT_NE(r.detail.find("thermal capacity used 50.0 % of at most 90.9 % (an estimate under the "
                          "I²t model the curve is drawn from"),
            std::string::npos)
      << r.detail;
  // An element whose delay runs out fails the start with the moment and the current.
  const CheckResult ioc = Check(Steps({{0.5, 600}, {0.2, 1100}, {1, 600}}));
  EXPECT_EQ(ioc.verdict, CheckVerdict::Fail);
  EXPECT_EQ(ioc.margin, std::nullopt);
  EXPECT_EQ(ioc.atAmps, 1100);
  EXPECT_NE(ioc.detail.find("the ioc element's 0.1 s delay runs out 0.6 s into the record, at "
                            "1100 A"),
            std::string::npos)
      << ioc.detail;
  // A start that never reaches the ultimate trip current uses nothing.
  const CheckResult light = Check(Steps({{10, 110}}));
  EXPECT_EQ(light.verdict, CheckVerdict::Pass);
  EXPECT_NEAR(*light.margin, 1 / 1.1, 1e-12);
  EXPECT_EQ(light.atAmps, std::nullopt);
}

TEST(RecordCheck, ACsvStartRunsWithTheStudysOtherChecks) {
  // docs/study.md's measured start of the worked example's motor as a relay logs it: 600 A falling
  // to 550 A over 7 s, then running at 90 A. ∫ I² dt = 36 x 2 + 34.81 x 2 + 32.49 x 2 + 30.25 x 1 =
  // 236.85 of 360.
  auto start = ParseCsvRecord("time (s),current (A)\n0,600\n2,590\n4,570\n6,550\n7,90\n9,90\n",
                              "start.csv", std::nullopt);
  ASSERT_TRUE(start.HasValue()) << start.Reason();
  Study study = ExampleMotor();
  study.ctPrimary = 200;
  study.ctSecondary = 5;
  study.records.push_back({"run-up", "start.csv", RecordFormat::Csv, std::nullopt, {}, *start});
  const auto results = RunStudyChecks(study, ExampleSettings());
  ASSERT_EQ(results.back().name, "record:run-up");
  EXPECT_EQ(results.back().verdict, CheckVerdict::Pass);
  EXPECT_NEAR(*results.back().margin, 1 / 1.1 - 236.85 / 360, 1e-9);
  EXPECT_NEAR(*results.back().atAmps, 100 * std::sqrt(236.85 / 7), 1e-9);  // 581.7 A
  EXPECT_NE(results.back().detail.find("used 65.8 % of at most 90.9 %"), std::string::npos)
      << results.back().detail;
  const auto read = testing::JsonReader(StudyJson(study, results)).Read();
  ASSERT_TRUE(read);
  const auto& record = (*read)["checks"][results.size() - 1];
  EXPECT_EQ(record["name"].text, "record:run-up");
  EXPECT_EQ(record["verdict"].text, "pass");
  // On the CT's secondary: 200 / 5 A.
  EXPECT_EQ((*read)["ct"]["primary"].text, "200");
  EXPECT_NEAR(std::stod(record["at_secondary_amps"].text),
              std::stod(record["at_amps"].text) * 5 / 200, 1e-9);
  EXPECT_EQ((*read)["checks"][0]["at_secondary_amps"].text, "15");  // 600 A
  const std::string table = StudyTable(study, results);
  EXPECT_NE(table.find("full load amps 100 A, CT 200/5 A"), std::string::npos) << table;
  EXPECT_NE(table.find("start                    pass            1.2 s        600 A         15 A"),
            std::string::npos)
      << table;
  EXPECT_NE(table.find("record:run-up            pass           25.1 %"), std::string::npos)
      << table;
}

}  // namespace
}  // namespace ovcurve
