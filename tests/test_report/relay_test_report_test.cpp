// The relay test report's content before it is drawn: which settings the shots are held to,
// where the full load amps and the transformer come from, the overall verdict of every kind
// of results file, the form without results, the band along the curve worked by hand, and
// the shots' table lines.
#include "test_report/relay_test_report.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "test_report/shot_table.h"
#include "tests/support/example_settings.h"

namespace ovcurve {
namespace {

// The second example (docs/examples/MOTOR1.OV1), a 134 A motor behind 200:5; 5 % or 40 ms.
RelayTestInputs Inputs(const std::optional<std::string>& results) {
  RelayTestInputs in;
  in.asFound = {"MOTOR1.OV1", testing::SecondExample()};
  in.scale = {134, 200, 5};
  if (results) {
    auto shots = ReadResults(*results, "R.csv");
    EXPECT_TRUE(shots) << shots.Reason();
    in.resultsName = "R.csv";
    in.results = shots ? *shots : std::vector<ResultShot>{};
  }
  return in;
}

RelayTestReport Made(const RelayTestInputs& in) {
  auto report = MakeRelayTestReport(in);
  EXPECT_TRUE(report) << report.Reason();
  return report ? *report : RelayTestReport{};
}

std::string FieldOf(const RelayTestReport& r, const std::string& label) {
  for (const TitleField& f : r.fields)
    if (f.label == label) return f.value;
  return "(no field " + label + ")";
}

TEST(RelayTestReport, OverallVerdictOfEachKindOfResults) {
  // 2 x trips on thermal after 90 s (85.5 s to 94.5 s); 3.75 x on jam after 2 s (1.9 to 2.1).
  const struct {
    const char* results;
    OverallVerdict verdict;
    int passed, failed, notTested;
  } cases[] = {
      {"2x,91.7\n3.75x,2.04\n", OverallVerdict::Pass, 2, 0, 0},
      {"2x,91.7\n3.75x,2.11\n", OverallVerdict::Fail, 1, 1, 0},
      {"2x,85.49\n3.75x,-\n", OverallVerdict::Fail, 0, 1, 1},
      {"2x,94.5\n3.75x,-\n", OverallVerdict::Incomplete, 1, 0, 1},
      {"0.55x,none\n", OverallVerdict::Pass, 1, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.results);
    const RelayTestReport r = Made(Inputs(c.results));
    EXPECT_FALSE(r.form);
    EXPECT_EQ(r.verdict, c.verdict);
    EXPECT_EQ(r.passed, c.passed);
    EXPECT_EQ(r.failed, c.failed);
    EXPECT_EQ(r.notTested, c.notTested);
  }
}

TEST(RelayTestReport, WithoutResultsIsThePlanAsAFormToFillIn) {
  const RelayTestReport r = Made(Inputs(std::nullopt));
  EXPECT_TRUE(r.form);
  EXPECT_EQ(r.verdict, OverallVerdict::Blank);
  EXPECT_TRUE(r.measured.empty());
  EXPECT_EQ(ShotCountText(r), "");
  const auto plan = TestPlan(testing::SecondExample(), MotorPhase::Running);
  ASSERT_EQ(r.shots.size(), plan.size());
  for (std::size_t i = 0; i < plan.size(); ++i) {
    EXPECT_EQ(r.shots[i].number, i + 1);
    EXPECT_EQ(r.shots[i].purpose, plan[i].purpose);
  }
  const ShotTable table = MakeShotTable(r, 120);
  EXPECT_EQ(table.header.substr(0, 5), "shot ");
  for (const auto& lines : table.shots) {
    EXPECT_NE(lines[0].find("________ ________ ________"), std::string::npos) << lines[0];
    EXPECT_EQ(lines[0].find("pass"), std::string::npos) << lines[0];
  }
  EXPECT_EQ(FieldOf(r, "Date"), "");
  EXPECT_EQ(r.blanks, (std::vector<std::string>{"Tester", "Test set", "Location"}));
}

TEST(RelayTestReport, ShotsAreHeldToTheSettingsAsLeft) {
  RelayTestInputs in = Inputs("3.75x,4.9\n");
  in.asLeft = {"LEFT.OV1", testing::SecondExample()};
  in.asLeft->settings.jamRunDelay = 5;  // the tester left a longer jam delay
  const RelayTestReport r = Made(in);
  EXPECT_EQ(r.checkedAgainst, "LEFT.OV1 (as left)");
  EXPECT_EQ(r.changedSettings, 1);
  ASSERT_EQ(r.shots.size(), 1u);
  EXPECT_EQ(r.shots[0].checked.band.expected, 5.0);
  EXPECT_EQ(r.verdict, OverallVerdict::Pass);
  for (const SettingComparison& s : r.settings)
    EXPECT_EQ(s.changed, s.label.find("Jam Run") != std::string::npos) << s.label;

  in.asLeft.reset();
  const RelayTestReport found = Made(in);
  EXPECT_EQ(found.checkedAgainst, "MOTOR1.OV1 (as found)");
  EXPECT_EQ(found.changedSettings, 0);
  EXPECT_EQ(found.verdict, OverallVerdict::Fail);  // 4.9 s against 2 s
}

TEST(RelayTestReport, FullLoadAmpsAndTransformerFromTheCommandLineThenTheStudy) {
  Study study;
  study.title = "Pump P-101";
  study.motor.fla = 100;
  study.motor.lockedRotor = 6;
  study.motor.accelerationTime = 8;
  study.ctPrimary = 150;
  study.ctSecondary = 1;
  const struct {
    MotorScale scale;
    double fla;
    const char* transformer;
  } cases[] = {
      {{}, 100, "150:1"},
      {{134, std::nullopt, std::nullopt}, 134, "150:1"},
      {{134, 200, 5}, 134, "200:5"},
  };
  for (const auto& c : cases) {
    RelayTestInputs in = Inputs("2x,90\n");
    in.scale = c.scale;
    in.study = study;
    in.studyName = "study.toml";
    const RelayTestReport r = Made(in);
    EXPECT_EQ(r.title, "Pump P-101");
    EXPECT_EQ(r.fullLoadAmps, c.fla);
    EXPECT_EQ(FieldOf(r, "Current transformer"), c.transformer);
    EXPECT_EQ(FieldOf(r, "Motor"), "full load 100 A, locked rotor 6 x FLA, acceleration 8 s");
    ASSERT_EQ(r.shots.size(), 1u);
    EXPECT_FLOAT_EQ(*r.shots[0].amps, static_cast<float>(2 * c.fla));
  }

  RelayTestInputs none = Inputs("2x,90\n");
  none.scale = {};
  const auto refused = MakeRelayTestReport(none);
  ASSERT_FALSE(refused);
  EXPECT_NE(refused.Reason().find("--fla or --study"), std::string::npos) << refused.Reason();
}

TEST(RelayTestReport, AResultsCurrentWithoutItsScaleNamesTheLine) {
  RelayTestInputs in = Inputs("2x,90\n8As,2\n");
  in.scale = {134, std::nullopt, std::nullopt};
  const auto refused = MakeRelayTestReport(in);
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.Reason().rfind("R.csv:2: ", 0), 0u) << refused.Reason();
}

TEST(RelayTestReport, TheBandAlongTheCurveIsEachElementsTolerance) {
  RelayTestInputs in = Inputs("2x,91.7\n3.75x,2.3\n0.55x,none\n");
  in.tolerances[static_cast<std::size_t>(TripElement::Ioc)] = {0, 10};
  const RelayTestReport r = Made(in);
  const auto curve = TripCurve(testing::SecondExample(), MotorPhase::Running, 1000);
  ASSERT_EQ(r.curve.size(), curve.size());
  bool sawThermal = false, sawIoc = false;
  for (std::size_t i = 0; i < curve.size(); ++i) {
    const BandPoint& p = r.curve[i];
    EXPECT_DOUBLE_EQ(p.amps, double{curve[i].current} * 134);
    const double t = curve[i].time;
    // By hand: 5 % or 40 ms for thermal and jam, 10 ms alone for the IOC.
    const double allowed = p.element == TripElement::Ioc ? 0.010 : std::max(0.05 * t, 0.040);
    EXPECT_DOUBLE_EQ(p.earliest, std::max(0.0, t - allowed));
    EXPECT_DOUBLE_EQ(p.latest, t + allowed);
    sawThermal = sawThermal || p.element == TripElement::Thermal;
    sawIoc = sawIoc || p.element == TripElement::Ioc;
  }
  EXPECT_TRUE(sawThermal && sawIoc);

  ASSERT_EQ(r.measured.size(), 3u);
  EXPECT_DOUBLE_EQ(r.measured[0].amps, double{2.0f} * 134);
  EXPECT_EQ(r.measured[0].seconds, 91.7);
  EXPECT_EQ(r.measured[0].verdict, Verdict::Pass);
  EXPECT_EQ(r.measured[1].verdict, Verdict::Fail);
  EXPECT_EQ(r.measured[2].seconds, std::nullopt);  // no trip
  EXPECT_EQ(r.measured[2].verdict, Verdict::Pass);
}

TEST(RelayTestReport, TheCurveAndTheShotsFollowTheMotorsPhase) {
  for (const auto& [phase, jamDelay] :
       {std::pair{MotorPhase::Running, 2.0}, std::pair{MotorPhase::Starting, 5.0}}) {
    RelayTestInputs in = Inputs("3.75x,2.04\n");
    in.phase = phase;
    const RelayTestReport r = Made(in);
    int jamPoints = 0;
    for (const BandPoint& p : r.curve)
      if (p.element == TripElement::Jam) {
        ++jamPoints;
        EXPECT_EQ(p.seconds, jamDelay);
      }
    EXPECT_GT(jamPoints, 0);
    EXPECT_EQ(r.shots[0].checked.band.expected, jamDelay);
  }
}

TEST(ShotTable, ColumnsLineUpUnderTheHeaderAndPurposesWrap) {
  const RelayTestReport r = Made(
      Inputs("current,measured,name\n"
             "2x,91.7,thermal timing at 2 x FLA with a purpose long enough to wrap twice over\n"
             "3.75x,2.21,jam delay\n"
             "15x,-,ioc delay\n"
             "0.55x,none,no underload trip\n"));
  const std::size_t width = LeastShotTableWidth(r) + 4;
  const ShotTable table = MakeShotTable(r, width);
  const auto verdictAt = table.header.find("verdict");
  const auto purposeAt = table.header.find("purpose");
  ASSERT_NE(verdictAt, std::string::npos);
  ASSERT_EQ(table.shots.size(), 4u);
  EXPECT_GE(table.shots[0].size(), 3u);
  const char* verdicts[] = {"pass", "fail", "not tested", "pass"};
  for (std::size_t i = 0; i < table.shots.size(); ++i) {
    const auto& lines = table.shots[i];
    EXPECT_EQ(lines[0].substr(verdictAt, std::string(verdicts[i]).size()), verdicts[i]);
    for (const std::string& line : lines) {
      EXPECT_LE(line.size(), width) << line;
      EXPECT_NE(line[purposeAt], ' ') << line;
      EXPECT_EQ(line[purposeAt - 1], ' ') << line;
    }
  }
  // Secondary amperes through 200:5 and the measured no trip.
  EXPECT_NE(table.shots[0][0].find(" 6.7 "), std::string::npos) << table.shots[0][0];
  EXPECT_NE(table.shots[3][0].find(" none "), std::string::npos);
  EXPECT_NE(table.note.find("within 285.8 s"), std::string::npos) << table.note;
}

TEST(ShotTable, WrapWordsBreaksAtBlanksAndCutsOnlyTooLongWords) {
  const struct {
    const char* text;
    std::size_t width;
    std::vector<std::string> lines;
  } cases[] = {
      {"", 10, {""}},
      {"ioc delay", 10, {"ioc delay"}},
      {"ioc pickup: ioc trips at 110%", 12, {"ioc pickup:", "ioc trips at", "110%"}},
      {"abcdefghijkl mn", 5, {"abcde", "fghij", "kl mn"}},
      {"  spaced   out ", 20, {"spaced out"}},
      {"été été", 3, {"été", "été"}},  // characters, not bytes
  };
  for (const auto& c : cases) EXPECT_EQ(WrapWords(c.text, c.width), c.lines) << c.text;
}

TEST(ShotTable, PagesKeepEachShotWholeAndTheClosingAfterTheLastShot) {
  ShotTable table;
  for (std::size_t lines : {2, 1, 3, 1, 1}) table.shots.push_back(std::vector<std::string>(lines));
  using Pages = std::vector<std::vector<std::size_t>>;
  const struct {
    std::size_t perPage, closing;
    Pages pages;
  } cases[] = {
      {10, 2, {{0, 1, 2, 3, 4}}},
      {10, 3, {{0, 1, 2, 3, 4}, {}}},  // the closing on a page of its own
      {4, 0, {{0, 1}, {2, 3}, {4}}},
      {2, 1, {{0}, {1}, {2}, {3, 4}, {}}},  // a shot longer than a page alone on one
  };
  for (const auto& c : cases)
    EXPECT_EQ(ShotPages(table, c.perPage, c.closing), c.pages) << c.perPage << " " << c.closing;
  EXPECT_EQ(ShotPages(ShotTable{}, 10, 20), Pages{{}});
}

TEST(RelayTestReport, DateFromSourceDateEpochElseTheResultsFile) {
  const struct {
    const char* epoch;
    std::optional<long long> fallback;
    const char* date;
  } cases[] = {
      {"1766448000", std::nullopt, "2025-12-23"},
      {"1766448000", 0, "2025-12-23"},
      {nullptr, 1766448000 + 86399, "2025-12-23"},
      {"", 86400, "1970-01-02"},
      {"yesterday", 86400, "1970-01-02"},
      {"-5", std::nullopt, ""},
      {nullptr, std::nullopt, ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ReportDate(c.epoch, c.fallback), c.date) << (c.epoch ? c.epoch : "(none)");
}

}  // namespace
}  // namespace ovcurve
