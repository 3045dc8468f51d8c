// What a tester takes to the test set: currents in their units, the band each expected time
// allows (worked by hand on both sides of the point where P % of the time equals T ms), the
// plan's shots, numbers rounded for reading, and the trip curve exported as a table and as an
// OpenDSS curve, read back and held against the curve model.
#include "analysis/relay_test.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/number_output.h"
#include "analysis/trip_curve.h"
#include "tests/support/example_settings.h"

namespace ovcurve {
namespace {

using E = TripElement;

TEST(ReadingText, FourFiguresWithoutNoise) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {71.111115f, "71.11"},   {4.4444447f, "4.444"},
      {0.84419996f, "0.8442"}, {12345, "12350"},
      {1000, "1000"},          {0, "0"},
      {9.99996, "10"},         {0.016666668f, "0.01667"},
      {1e-7, "0.0000001"},     {540, "540"},
      {272.2117f, "272.2"},    {-0.00001, "-0.00001"},
  };
  for (const auto& c : cases) EXPECT_EQ(ReadingText(c.value), c.text) << c.value;
}

TEST(GivenCurrents, EachUnitAndItsRefusals) {
  const MotorScale both{134, 200, 5}, amps{134, std::nullopt, std::nullopt}, none{};
  const struct {
    const char* text;
    MotorScale scale;
    std::optional<double> multiple;  // nothing: refused
    const char* says;
  } cases[] = {
      {"2", none, 2, ""},
      {"2", amps, 2, ""},  // a bare number is a multiple, --fla or not
      {"2x", both, 2, ""},
      {"2.5X", none, 2.5, ""},
      {"480A", amps, 480.0 / 134, ""},
      {"480a", both, 480.0 / 134, ""},
      {"8As", both, 8.0 * 40 / 134, ""},
      {"8AS", both, 8.0 * 40 / 134, ""},
      {"1e3A", amps, 1000.0 / 134, ""},
      {".5", none, 0.5, ""},
      {"480A", none, std::nullopt, "needs the motor's full load amps"},
      {"8As", amps, std::nullopt, "needs the transformer's ratio"},
      {"", none, std::nullopt, "a current is a number"},
      {"x", none, std::nullopt, "a current is a number"},
      {"2y", none, std::nullopt, "not '2y'"},
      {"2xA", none, std::nullopt, "a current is a number"},
      {"2 ", none, std::nullopt, "a current is a number"},
      {" 2", none, std::nullopt, "a current is a number"},
      {"-2", none, std::nullopt, "a current is a number"},
      {"+2", none, std::nullopt, "a current is a number"},
      {"0", none, std::nullopt, "0.001 to 1000000"},
      {"1e7", none, std::nullopt, "0.001 to 1000000"},
      {"1e999", none, std::nullopt, "0.001 to 1000000"},
      {"0x10", none, std::nullopt, "a current is a number"},
      {"inf", none, std::nullopt, "a current is a number"},
      {"nan", none, std::nullopt, "a current is a number"},
      {"2.5.1", none, std::nullopt, "a current is a number"},
      {"2e", none, std::nullopt, "a current is a number"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const auto given = ParseGivenCurrent(c.text);
    const auto multiple =
        given ? MultipleOf(*given, c.scale) : ErrorOr<double>(Failure(given.Reason()));
    ASSERT_EQ(multiple.HasValue(), c.multiple.has_value());
    if (c.multiple)
      EXPECT_DOUBLE_EQ(*multiple, *c.multiple);
    else
      EXPECT_NE(multiple.Reason().find(c.says), std::string::npos) << multiple.Reason();
  }
  // A number glued to bytes that are no unit, a NUL among them, is refused, not read short.
  EXPECT_FALSE(ParseGivenCurrent(std::string_view("2\0x", 3)));
}

TEST(Tolerances, GivenForAllOrOneElementInOrder) {
  Tolerances t{};
  EXPECT_EQ(ToleranceText(t), "5% or 40 ms");  // the default
  ASSERT_TRUE(ApplyTolerance("thermal=7.5%,100ms", t));
  ASSERT_TRUE(ApplyTolerance("ioc=0%,10ms", t));
  EXPECT_EQ(t[0], (Tolerance{7.5, 100}));
  EXPECT_EQ(t[1], (Tolerance{0, 10}));
  EXPECT_EQ(t[2], (Tolerance{5, 40}));
  EXPECT_EQ(ToleranceText(t),
            "thermal 7.5% or 100 ms, ioc 0% or 10 ms, jam 5% or 40 ms, underload 5% or 40 ms");
  ASSERT_TRUE(ApplyTolerance("30ms,2%", t));  // for all, over what came before
  for (const Tolerance& each : t) EXPECT_EQ(each, (Tolerance{2, 30}));
  ASSERT_TRUE(ApplyTolerance("jam=15%", t));
  EXPECT_EQ(t[2], (Tolerance{15, 0}));
  for (const char* refused : {"5", "5%,5%", "101%", "60001ms", "motor=5%", "", "5%,", "-1%", "5 %",
                              "5%,40s", "=5%", "thermal=", "nan%", "5%;40ms"}) {
    Tolerances kept{};
    EXPECT_FALSE(ApplyTolerance(refused, kept)) << refused;
    EXPECT_EQ(kept, Tolerances{}) << refused;
  }
}

TripResult Trips(E element, float seconds) {
  TripResult r;
  r.seconds[static_cast<std::size_t>(element)] = seconds;
  r.first = element;
  return r;
}

// With 5 % or 40 ms the two meet at 0.8 s: above it the percentage is the wider, below it the
// fixed time.
TEST(Bands, WorkedByHandEitherSideOfTheCrossover) {
  const Tolerances t{};
  const struct {
    const char* what;
    float expected;
    double earliest, latest;
  } cases[] = {
      {"135 s: 5 % is 6.75 s", 135, 128.25, 141.75},
      {"2 s: 5 % is 100 ms", 2, 1.9, 2.1},
      {"0.8 s: 5 % is 40 ms", 0.8f, 0.76, 0.84},
      {"0.5 s: 40 ms is more than 25 ms", 0.5f, 0.46, 0.54},
      {"1/60 s: the band stops at 0", 1.0f / 60, 0, 1.0 / 60 + 0.04},
      {"0 s: a delay of 0", 0, 0, 0.04},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const TripBand b = BandOf(Trips(E::Jam, c.expected), t, 99);
    EXPECT_EQ(b.element, E::Jam);
    EXPECT_DOUBLE_EQ(*b.expected, c.expected);
    EXPECT_NEAR(*b.earliest, c.earliest, 1e-6);
    EXPECT_NEAR(*b.latest, c.latest, 1e-6);
    EXPECT_FALSE(b.window);
  }
  // Each element its own tolerance: the first one's.
  Tolerances own{};
  ASSERT_TRUE(ApplyTolerance("ioc=0%,10ms", own));
  const TripBand ioc = BandOf(Trips(E::Ioc, 0.12f), own, 99);
  EXPECT_NEAR(*ioc.earliest, 0.11, 1e-6);
  EXPECT_NEAR(*ioc.latest, 0.13, 1e-6);
  // No trip: no times, a window.
  const TripBand none = BandOf(TripResult{}, t, 567);
  EXPECT_FALSE(none.expected || none.earliest || none.latest || none.element);
  EXPECT_EQ(none.window, 567);
}

// The first example: the thermal time at the ultimate trip current, 540 s, outlasts the jam's
// 240 s and the IOC's 1/60 s; its latest edge is 567 s.
TEST(Bands, NoTripWindowOutlastsEveryElementAtItsPickup) {
  const ProtectionSettings first = testing::StartUpSettings();
  EXPECT_DOUBLE_EQ(NoTripWindow(first, MotorPhase::Running, Tolerances{}), 567);
  ProtectionSettings s = testing::SecondExample();
  // 360 / 1.15² = 272.2 s, more than any delay; with a 20 % thermal band 326.7 s.
  Tolerances wide{};
  ASSERT_TRUE(ApplyTolerance("thermal=20%", wide));
  EXPECT_NEAR(NoTripWindow(s, MotorPhase::Starting, wide), 1.2 * 360 / (1.15f * 1.15f), 1e-3);
  s.underloadStartDelay = 600;  // then the underload delay is the longest
  EXPECT_DOUBLE_EQ(NoTripWindow(s, MotorPhase::Starting, Tolerances{}), 630);
}

std::string PurposeAt(const std::vector<PlannedShot>& plan, double current) {
  for (const PlannedShot& shot : plan)
    if (shot.current == current) return shot.purpose;
  return "(no shot)";
}

TEST(Plan, EveryElementProvedAndEveryShotSaysWhy) {
  const ProtectionSettings s = testing::SecondExample();
  const auto plan = TestPlan(s, MotorPhase::Running);
  const struct {
    double current;
    const char* purpose;
    std::optional<E> first;
  } expected[] = {
      {0.25, "underload delay", E::Underload},
      {0.45, "underload pickup: underload trips at 90%", E::Underload},
      {0.55, "underload pickup: no underload trip at 110%", std::nullopt},
      {1.035, "ultimate trip pickup: no thermal trip at 90%", std::nullopt},
      {1.265, "ultimate trip pickup: thermal trips at 110%", E::Thermal},
      {2, "thermal timing at 2 x FLA", E::Thermal},
      {2.7, "jam pickup: no jam trip at 90%", E::Thermal},
      {3.3, "jam pickup: jam trips at 110%", E::Jam},
      {3.75, "jam delay", E::Jam},
      {9, "ioc pickup: no ioc trip at 90%", E::Jam},
      {11, "ioc pickup: ioc trips at 110%", E::Ioc},
      {15, "ioc delay", E::Ioc},
  };
  ASSERT_EQ(plan.size(), std::size(expected));
  for (std::size_t i = 0; i < plan.size(); ++i) {
    SCOPED_TRACE(plan[i].purpose);
    EXPECT_EQ(plan[i].current, expected[i].current);
    EXPECT_EQ(plan[i].purpose, expected[i].purpose);
    EXPECT_EQ(TripAt(s, MotorPhase::Running, static_cast<float>(plan[i].current)).first,
              expected[i].first);
  }
  // The defaults: thermal timing at 2 x, 4 x and the locked rotor current; the jam delay shot
  // is left out where IOC trips first; shots at one current share it.
  const auto first = TestPlan(testing::StartUpSettings(), MotorPhase::Running);
  EXPECT_EQ(PurposeAt(first, 4), "thermal timing at 4 x FLA");
  EXPECT_EQ(PurposeAt(first, 6), "thermal timing at the locked rotor current");
  EXPECT_EQ(PurposeAt(first, 15), "(no shot)");
  ProtectionSettings shared = testing::StartUpSettings();
  shared.lockedRotorCurrent = 4;
  EXPECT_EQ(PurposeAt(TestPlan(shared, MotorPhase::Running), 4),
            "thermal timing at 4 x FLA; thermal timing at the locked rotor current");
}

// The table and the OpenDSS curve read back.
struct TableRow {
  double amps, seconds;
  std::string element;
};
std::vector<TableRow> ReadTable(const std::string& text, std::string& header) {
  std::istringstream in(text);
  std::getline(in, header);
  std::vector<TableRow> rows;
  for (std::string line; std::getline(in, line);) {
    std::istringstream cells(line);
    TableRow r;
    cells >> r.amps >> r.seconds >> r.element;
    EXPECT_TRUE(cells && cells.eof()) << line;
    EXPECT_EQ(std::count(line.begin(), line.end(), '\t'), 2) << line;
    rows.push_back(r);
  }
  return rows;
}

std::vector<double> Numbers(const std::string& text, const std::string& key) {
  const auto start = text.find(key + "=[") + key.size() + 2;
  std::istringstream in(text.substr(start, text.find(']', start) - start));
  std::vector<double> values;
  for (double v; in >> v;) values.push_back(v);
  return values;
}

// The time the running relay takes at a current with the elements a curve carries.
std::optional<float> OverTime(const ProtectionSettings& s, float current) {
  const TripResult r = TripAt(s, MotorPhase::Running, current);
  std::optional<float> t;
  for (E e : {E::Thermal, E::Ioc, E::Jam})
    if (r.Of(e) && (!t || *r.Of(e) < *t)) t = r.Of(e);
  return t;
}

TEST(CurveExports, TableAndOpenDssReadBackToTheCurveModel) {
  for (const ProtectionSettings& s : {testing::StartUpSettings(), testing::SecondExample()}) {
    SCOPED_TRACE(s.ultimateTripCurrent);
    const auto curve = RunningTripCurve(s, 1000);
    ASSERT_GT(curve.size(), 10u);
    // Secondary amperes of a 134 A motor behind 200:5.
    std::string header;
    const auto rows = ReadTable(TripCurveTable(curve, {134, 200, 5}), header);
    EXPECT_EQ(header, "secondary_amps\tseconds\telement");
    ASSERT_EQ(rows.size(), curve.size());
    EXPECT_EQ(rows.front().seconds, 1000);  // the vertical from the top at the lowest pickup
    for (std::size_t i = 0; i < rows.size(); ++i) {
      SCOPED_TRACE(i);
      const float multiple = curve[i].current;
      EXPECT_NEAR(rows[i].amps, multiple * 134.0 * 5 / 200, 1e-6 * rows[i].amps);
      EXPECT_EQ(rows[i].element, ElementName(curve[i].element));
      const bool upperOfStep = i + 1 < rows.size() && curve[i + 1].current == multiple;
      if (i == 0) {
        // The top of the first vertical.
      } else if (!upperOfStep) {
        // A point at its current is the relay's first trip there.
        EXPECT_EQ(static_cast<float>(rows[i].seconds), OverTime(s, multiple));
      } else {
        // The upper point of a step: the time just below its current.
        const auto below = OverTime(s, std::nextafter(multiple, 0.0f));
        ASSERT_TRUE(below);
        EXPECT_NEAR(rows[i].seconds, *below, 1e-5 * *below);
      }
      if (i > 0) {
        EXPECT_GE(multiple, curve[i - 1].current);
        EXPECT_LE(curve[i].time, curve[i - 1].time);  // never slower to the right
      }
    }
    const std::string dss = OpenDssCurve(curve, "M1");
    ASSERT_TRUE(dss.starts_with("New TCC_Curve.M1 npts=")) << dss;
    const auto c = Numbers(dss, "C_array"), t = Numbers(dss, "T_array");
    ASSERT_EQ(c.size(), t.size());
    EXPECT_EQ(dss.substr(0, dss.find(" C_array")),
              "New TCC_Curve.M1 npts=" + std::to_string(c.size()));
    EXPECT_EQ(static_cast<float>(c.front()), s.ultimateTripCurrent);
    EXPECT_EQ(c.back(), 100);
    for (std::size_t i = 1; i < c.size(); ++i) {
      ASSERT_GT(c[i], c[i - 1]) << i;
      // Between points OpenDSS interpolates on log-log axes: across a stretch wider than a
      // step it gives the relay's time within the thermal samples' 0.5 %.
      if (c[i] / c[i - 1] < 1 + 2 * kOpenDssStepBelow) continue;
      const double middle = std::sqrt(c[i] * c[i - 1]);
      const double interpolated = std::sqrt(t[i] * t[i - 1]);
      const auto model = OverTime(s, static_cast<float>(middle));
      ASSERT_TRUE(model);
      EXPECT_NEAR(interpolated, *model, 5e-3 * *model) << middle;
    }
  }
  EXPECT_EQ(OpenDssName("dir/MOTOR-1.OV1"), "MOTOR1");
  EXPECT_EQ(OpenDssName("../.OV1"), "ovcurve");
}

// The second example's curve, point by point where it turns: the vertical at 115 %, the jam
// step at 300 % (40 s to 2 s) and the IOC step at 1000 % (2 s to 0.12 s); from √(360 / 0.12)
// = 54.8 x on, the thermal time falls below the IOC delay and thermal trips first again, as
// trip says.
TEST(CurveExports, TheSecondExamplesStepsByHand) {
  const auto curve = RunningTripCurve(testing::SecondExample(), 1000);
  std::vector<std::pair<float, float>> steps;
  for (std::size_t i = 0; i + 1 < curve.size(); ++i)
    if (curve[i].current == curve[i + 1].current)
      steps.emplace_back(curve[i].time, curve[i + 1].time);
  ASSERT_EQ(steps.size(), 3u);
  EXPECT_EQ(steps[0], std::make_pair(1000.0f, 360.0f / (1.15f * 1.15f)));
  EXPECT_FLOAT_EQ(steps[1].first, 40);
  EXPECT_EQ(steps[1].second, 2);
  EXPECT_EQ(steps[2], std::make_pair(2.0f, 0.12f));
  EXPECT_EQ(curve.back().current, 100);
  EXPECT_EQ(curve.back().element, E::Thermal);
  EXPECT_FLOAT_EQ(curve.back().time, 0.036f);
}

}  // namespace
}  // namespace ovcurve
