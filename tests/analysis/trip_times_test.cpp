// Trip times of the two worked examples, worked out by hand from the settings: K = LRC² x
// stall time, t = K / I² from the ultimate trip current up, the IOC delay in cycles over the
// line frequency, the jam and underload delays of the motor's phase.
#include "analysis/trip_times.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "analysis/relay_test.h"
#include "tests/support/example_settings.h"

namespace ovcurve {
namespace {

using E = TripElement;
constexpr std::optional<float> kNone;

ProtectionSettings FirstExample() {
  ProtectionSettings s;
  SetDefaultSettings(s);
  return s;
}

struct Case {
  const char* what;
  float current;
  MotorPhase phase;
  std::optional<float> thermal, ioc, jam, underload;
  std::optional<E> first;
};

void Check(const ProtectionSettings& s, const Case& c) {
  SCOPED_TRACE(c.what);
  const TripResult r = TripAt(s, c.phase, c.current);
  const std::optional<float> expected[] = {c.thermal, c.ioc, c.jam, c.underload};
  for (E e : kTripElements) {
    SCOPED_TRACE(ElementName(e));
    const auto& got = r.Of(e);
    const auto& want = expected[static_cast<int>(e)];
    ASSERT_EQ(got.has_value(), want.has_value());
    if (want) {
      EXPECT_FLOAT_EQ(*got, *want);
    }
  }
  EXPECT_EQ(r.first, c.first);
  EXPECT_EQ(r.FirstSeconds(), c.first ? r.Of(*c.first) : std::nullopt);
}

// IOC 800 %, 1 cycle at 60 Hz; LRC 600 %, 15 s: K = 540; UTC 100 %; jam 1200 % with 60 s
// and 240 s; underload 0 % (off).
TEST(TripTimes, FirstWorkedExample) {
  const auto R = MotorPhase::Running, S = MotorPhase::Starting;
  const Case cases[] = {
      {"just below the ultimate trip current: nothing trips", 0.99f, R, kNone, kNone, kNone, kNone,
       std::nullopt},
      {"at the ultimate trip current, point 1", 1.0f, R, 540.0f, kNone, kNone, kNone, E::Thermal},
      {"200 %: 540 / 4", 2.0f, R, 135.0f, kNone, kNone, kNone, E::Thermal},
      {"at the locked rotor current: the stall time", 6.0f, R, 15.0f, kNone, kNone, kNone,
       E::Thermal},
      {"just below IOC", 7.99f, R, 540.0f / (7.99f * 7.99f), kNone, kNone, kNone, E::Thermal},
      {"at IOC: 1 / 60 s, before 540 / 64", 8.0f, R, 8.4375f, 1.0f / 60, kNone, kNone, E::Ioc},
      {"at the jam current, running: 240 s, behind IOC", 12.0f, R, 3.75f, 1.0f / 60, 240.0f, kNone,
       E::Ioc},
      {"at the jam current, starting: 60 s", 12.0f, S, 3.75f, 1.0f / 60, 60.0f, kNone, E::Ioc},
      {"an underload of 0 % never trips", 0.05f, R, kNone, kNone, kNone, kNone, std::nullopt},
  };
  for (const Case& c : cases) Check(FirstExample(), c);
}

// IOC 1000 %, 6 cycles at 50 Hz = 0.12 s; LRC 600 %, 10 s: K = 360; UTC 115 %: 360 / 1.3225
// = 272.2117 s; jam 300 % with 5 s starting and 2 s running; underload 50 % with 20 s and 5 s.
TEST(TripTimes, SecondWorkedExample) {
  const auto R = MotorPhase::Running, S = MotorPhase::Starting;
  const Case cases[] = {
      {"underload, running", 0.4f, R, kNone, kNone, kNone, 5.0f, E::Underload},
      {"underload, starting", 0.4f, S, kNone, kNone, kNone, 20.0f, E::Underload},
      {"at the underload current: not below it", 0.5f, R, kNone, kNone, kNone, kNone, std::nullopt},
      {"between underload and ultimate trip", 1.1f, R, kNone, kNone, kNone, kNone, std::nullopt},
      {"at the ultimate trip current", 1.15f, R, 272.2117f, kNone, kNone, kNone, E::Thermal},
      {"just below the jam current", 2.9f, R, 360.0f / (2.9f * 2.9f), kNone, kNone, kNone,
       E::Thermal},
      {"at the jam current: 2 s before 40 s", 3.0f, R, 40.0f, kNone, 2.0f, kNone, E::Jam},
      {"at the jam current, starting: 5 s", 3.0f, S, 40.0f, kNone, 5.0f, kNone, E::Jam},
      {"at the locked rotor current", 6.0f, R, 10.0f, kNone, 2.0f, kNone, E::Jam},
      {"at IOC: 0.12 s before the jam's 2 s and 3.6 s", 10.0f, R, 3.6f, 0.12f, 2.0f, kNone, E::Ioc},
  };
  for (const Case& c : cases) Check(testing::SecondExample(), c);
}

TEST(TripTimes, TiesGoToTheElementListedFirstAndZeroDelaysTripAtOnce) {
  ProtectionSettings s = testing::SecondExample();
  s.jamRunDelay = 10;  // the thermal time at 600 %
  Check(s, {"jam ties with thermal", 6.0f, MotorPhase::Running, 10.0f, kNone, 10.0f, kNone,
            E::Thermal});
  s.jamRunDelay = 0;
  Check(s, {"a 0 s jam delay", 6.0f, MotorPhase::Running, 10.0f, kNone, 0.0f, kNone, E::Jam});
  s.lineFrequency = "60";
  Check(s, {"6 cycles at 60 Hz", 10.0f, MotorPhase::Running, 3.6f, 0.1f, 0.0f, kNone, E::Jam});
}

TEST(TripTimes, TestPlanBracketsEveryPickup) {
  // Thermal timing only at 2 x: jam trips first from 300 %; the IOC delay at 15 x, the jam
  // delay at 3.75 x, the underload delay at 0.25 x.
  const std::vector<double> second = {0.25, 0.45, 0.55, 1.035, 1.265, 2, 2.7, 3.3, 3.75, 9, 11, 15};
  EXPECT_EQ(StandardTestPlan(testing::SecondExample()), second);
  // No underload shots when it is off; no jam delay shot, IOC trips first at 15 x.
  const std::vector<double> first = {0.9, 1.1, 2, 4, 6, 7.2, 8.8, 10.8, 12, 13.2};
  EXPECT_EQ(StandardTestPlan(FirstExample()), first);
  // Each element trips on one side of its pickup and not on the other.
  const ProtectionSettings s = testing::SecondExample();
  const struct {
    E element;
    double trips, not_;
  } brackets[] = {
      {E::Thermal, 1.265, 1.035}, {E::Ioc, 11, 9}, {E::Jam, 3.3, 2.7}, {E::Underload, 0.45, 0.55}};
  for (const auto& b : brackets) {
    SCOPED_TRACE(ElementName(b.element));
    EXPECT_TRUE(TripAt(s, MotorPhase::Running, static_cast<float>(b.trips)).Of(b.element));
    EXPECT_FALSE(TripAt(s, MotorPhase::Running, static_cast<float>(b.not_)).Of(b.element));
  }
}

}  // namespace
}  // namespace ovcurve
