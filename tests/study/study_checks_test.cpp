// The study's checks: the worked example of docs/study.md to its figures, and each check on
// either side of its rule by a small margin.
#include "study/study_checks.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "settings_file/settings_record.h"
#include "study/study_file.h"
#include "tests/analysis/json_reader.h"
#include "tests/study/example_study.h"

namespace ovcurve {
namespace {

std::string SourceFile(const std::string& path) {
  std::ifstream in(std::string(OVCURVE_SOURCE_DIR) + "/" + path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

using testing::ExampleMotor;
using testing::ExampleSettings;

StudyDevice Curve(const char* name, DeviceRole role, std::vector<DevicePoint> curve) {
  StudyDevice device;
  device.name = name;
  device.role = role;
  device.curve = std::move(curve);
  return device;
}

StudyDevice Cable(double areaMm2) {
  StudyDevice cable = Curve("c", DeviceRole::Protected, {});
  cable.cableAreaMm2 = areaMm2;
  cable.cableK = 100.0;
  return cable;
}

const CheckResult& Named(const std::vector<CheckResult>& results, const std::string& name) {
  for (const CheckResult& r : results)
    if (r.name == name) return r;
  static const CheckResult none{"none", CheckVerdict::Skipped, std::nullopt, std::nullopt, "none"};
  ADD_FAILURE() << "no check " << name;
  return none;
}

TEST(StudyChecks, TheWorkedExampleGivesTheFiguresOfItsDocument) {
  auto study = ParseStudy(SourceFile("docs/examples/study.toml"), "study.toml");
  ASSERT_TRUE(study.HasValue()) << study.Reason();
  ASSERT_EQ(study->devices[0].pointsFile, "fuse.csv");
  auto fuse = ParseCurveTable(SourceFile("docs/examples/fuse.csv"), "fuse.csv");
  ASSERT_TRUE(fuse.HasValue()) << fuse.Reason();
  study->devices[0].curve = *fuse;
  const auto settings = DecodeSettingsFile(SourceFile("docs/examples/MOTOR.OV1"));
  ASSERT_TRUE(settings.HasValue()) << settings.Reason();
  EXPECT_EQ(*settings, ExampleSettings());
  const auto results = RunStudyChecks(*study, *settings);
  const struct {
    const char* name;
    double margin, atAmps;
  } expected[] = {
      {"start", 1.2, 600},
      {"inrush", 40, 960},
      {"stall", 2, 600},
      {"thermal-limit", 7.5, 400},
      {"upstream:fuse", 0.1, 5000},
      {"protected:cable", 0.230625, 5000},
  };
  ASSERT_EQ(results.size(), std::size(expected));  // the shown breaker has no check
  for (std::size_t i = 0; i < results.size(); ++i) {
    SCOPED_TRACE(expected[i].name);
    EXPECT_EQ(results[i].name, expected[i].name);
    EXPECT_EQ(results[i].verdict, CheckVerdict::Pass) << results[i].detail;
    ASSERT_TRUE(results[i].margin && results[i].atAmps);
    EXPECT_NEAR(*results[i].margin, expected[i].margin, 1e-6);
    EXPECT_NEAR(*results[i].atAmps, expected[i].atAmps, 1e-9);
  }
  EXPECT_TRUE(AllPassed(results));
  // The JSON reads back as JSON with the fields in their places, the same each time.
  const std::string json = StudyJson(*study, results);
  EXPECT_EQ(StudyJson(*study, RunStudyChecks(*study, *settings)), json);
  const auto read = testing::JsonReader(json).Read();
  ASSERT_TRUE(read) << json;
  EXPECT_EQ((*read)["title"].text, "Pump P-101, motor protection study");
  EXPECT_EQ((*read)["fla"].text, "100");
  EXPECT_EQ((*read)["checks"][4]["name"].text, "upstream:fuse");
  EXPECT_EQ((*read)["checks"][4]["verdict"].text, "pass");
  EXPECT_EQ((*read)["checks"][5]["at_amps"].text, "5000");
  // The table rounds for reading.
  const std::string table = StudyTable(*study, results);
  EXPECT_NE(table.find("upstream:fuse            pass            0.1 s       5000 A"),
            std::string::npos)
      << table;
}

// Each check just inside and just outside its rule: `change` moves the example there.
TEST(StudyChecks, EachCheckPassesAndFailsEitherSideOfItsRule) {
  const struct {
    const char* check;
    std::function<void(Study&)> inside, outside;
  } cases[] = {
      // The relay holds the starting current for 10 s: a 10 s start passes, at margin 0.
      {"start", [](Study& s) { s.motor.accelerationTime = 10, s.checks.startMargin = 0; },
       [](Study& s) { s.motor.accelerationTime = 10.001, s.checks.startMargin = 0; }},
      {"start", [](Study& s) { s.motor.accelerationTime = 9.09; },  // x 1.1 = 9.999
       [](Study& s) { s.motor.accelerationTime = 9.091; }},         // x 1.1 = 10.0001
      // The pickup is 1000 A: the inrush must stay below it, equal is not above.
      {"inrush", [](Study& s) { s.motor.lockedRotor = 5, s.motor.asymmetry = 1.998; },
       [](Study& s) { s.motor.lockedRotor = 5, s.motor.asymmetry = 2.0; }},
      // A reduced-voltage start lowers the inrush the pickup must clear.
      {"inrush", [](Study& s) { s.motor.asymmetry = 2, s.motor.startingVoltage = 83; },
       [](Study& s) { s.motor.asymmetry = 2, s.motor.startingVoltage = 84; }},
      // The relay trips after 10 s at the locked-rotor current.
      {"stall", [](Study& s) { s.motor.hotStallTime = 10.001; },
       [](Study& s) { s.motor.hotStallTime = 9.999; }},
      {"stall",
       [](Study& s) { s.motor.hotStallTime = 11.112, s.checks.stallMargin = 0.1; },  // 10.0008
       [](Study& s) { s.motor.hotStallTime = 11.11, s.checks.stallMargin = 0.1; }},  // 9.999
      // Without a hot time the cold one counts.
      {"stall", [](Study& s) { s.motor.hotStallTime.reset(), s.motor.coldStallTime = 10.001; },
       [](Study& s) { s.motor.hotStallTime.reset(), s.motor.coldStallTime = 9.999; }},
      // At 4 x FLA the relay trips after 22.5 s.
      {"thermal-limit",
       [](Study& s) {
         s.motor.thermalLimit = {{200, 100, 100}, {400, 22.5, 22.5}};
       },
       [](Study& s) {
         s.motor.thermalLimit = {{200, 100, 100}, {400, 22.499, 22.499}};
       }},
      // From 1000 A the relay trips after 0.1 s: the fuse must melt no sooner than 0.4 s.
      {"upstream:f",
       [](Study& s) {
         s.devices = {Curve("f", DeviceRole::Upstream, {{1000, 0.4001, 1}, {5000, 0.4001, 1}})};
       },
       [](Study& s) {
         s.devices = {Curve("f", DeviceRole::Upstream, {{1000, 0.3999, 1}, {5000, 0.3999, 1}})};
       }},
      // Where this fuse's curve starts, 900 A, the relay is thermal (360 / 81 = 4.44 s): the
      // fuse must melt no sooner than 4.74 s there.
      {"upstream:f",
       [](Study& s) {
         s.devices = {Curve("f", DeviceRole::Upstream, {{900, 4.75, 9}, {5000, 0.5, 1}})};
       },
       [](Study& s) {
         s.devices = {Curve("f", DeviceRole::Upstream, {{900, 4.7, 9}, {5000, 0.5, 1}})};
       }},
      // The relay trips after 0.1 s at 5000 A; the damage curve must stand above it.
      {"protected:p",
       [](Study& s) {
         s.devices = {Curve("p", DeviceRole::Protected, {{115, 1000, 1000}, {5000, 0.101, 0.101}})};
       },
       [](Study& s) {
         s.devices = {Curve("p", DeviceRole::Protected, {{115, 1000, 1000}, {5000, 0.1, 0.1}})};
       }},
      // A cable falls as 1 / I², as the thermal curve does (K = 360 x (100 A)²): it is
      // closest just below IOC, (k·S)² / 10⁶ against 3.6 s.
      {"protected:c", [](Study& s) { s.devices = {Cable(18.975)}; },  // (k·S)² = 3600506
       [](Study& s) { s.devices = {Cable(18.973)}; }},                // (k·S)² = 3599747
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.check);
    for (bool inside : {true, false}) {
      Study study = ExampleMotor();
      (inside ? c.inside : c.outside)(study);
      const auto results = RunStudyChecks(study, ExampleSettings());
      const CheckResult& r = Named(results, c.check);
      EXPECT_EQ(r.verdict, inside ? CheckVerdict::Pass : CheckVerdict::Fail)
          << (inside ? "inside: " : "outside: ") << r.detail;
    }
  }
}

TEST(StudyChecks, ChecksWithoutTheirDataAreSkippedWithTheReason) {
  Study study = ExampleMotor();
  study.motor.hotStallTime.reset();
  // A device whose curve lies wholly beyond the fault current never trips with the relay.
  study.devices = {Curve("far", DeviceRole::Upstream, {{6000, 1, 1}, {9000, 0.5, 0.5}}),
                   Curve("shown", DeviceRole::Shown, {{100, 1, 1}})};
  const auto results = RunStudyChecks(study, ExampleSettings());
  ASSERT_EQ(results.size(), 5u);
  for (const char* name : {"stall", "thermal-limit", "upstream:far"}) {
    SCOPED_TRACE(name);
    const CheckResult& r = Named(results, name);
    EXPECT_EQ(r.verdict, CheckVerdict::Skipped);
    EXPECT_EQ(r.margin, std::nullopt);
    EXPECT_FALSE(r.detail.empty());
  }
  EXPECT_TRUE(AllPassed(results));
  const auto read = testing::JsonReader(StudyJson(study, results)).Read();
  ASSERT_TRUE(read);
  EXPECT_TRUE((*read)["title"].IsNull());
  EXPECT_EQ((*read)["checks"][2]["verdict"].text, "skipped");
  EXPECT_TRUE((*read)["checks"][2]["margin"].IsNull());
}

}  // namespace
}  // namespace ovcurve
