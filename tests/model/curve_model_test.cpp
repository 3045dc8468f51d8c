/*
 * Checks the trip-curve arithmetic by handing settings records to ComputeCurvePoints and comparing
 * the ten current and time pairs it fills in, along with the thermal constant K it returns. K and
 * the points then go together into TripCurrentAt, which reads the curve the other way, from a time
 * to a current. The curve tests share no state: they start from an example record and alter fields
 * of it. The last test covers the rounding and division helpers beneath, which give infinities and
 * NaN where a result has no finite value.
 */
#include "model/curve_model.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "exact/single_precision.h"
#include "tests/support/example_settings.h"
#include "tests/support/printers.h"

namespace ovcurve {
namespace {

// The graph's top time is a plain argument of the model, so a whole number serves here; the VGA
// graph's own top is about 633.99 s.
constexpr float kTop = 634.0f;

using testing::SecondExample;
using testing::StartUpSettings;

// K is the locked rotor current squared times the cold stall time, here 6 * 6 * 15 = 540. A point
// on the thermal curve lasts K over its current squared, so the overcurrent setting of 8 gives 540
// / 64 = 8.4375 s.
TEST(CurveModel, DefaultSettingsGiveTheTenPoints) {
  CurvePoints p;
  const float k = ComputeCurvePoints(StartUpSettings(), kTop, p);
  EXPECT_EQ(k, 540.0f);
  // The pairs stand in point order and must match to the last bit, so 1/60 is divided in double
  // and rounded to single once.
  const CurvePoint expected[10] = {
      {1.0f, 540.0f},  {8.0f, 8.4375f}, {6.0f, 15.0f},   {8.0f, static_cast<float>(1.0 / 60)},
      {0.0f, 100.0f},  {12.0f, 60.0f},  {12.0f, 0.009f}, {0.0f, 10.0f},
      {12.0f, 240.0f}, {0.0f, kTop}};
  for (std::size_t i = 0; i < kCurvePointCount; ++i)
    EXPECT_EQ(p.values[i], expected[i]) << "point " << i + 1;
}

TEST(CurveModel, SecondExample) {
  CurvePoints p;
  const float k = ComputeCurvePoints(SecondExample(), kTop, p);
  EXPECT_EQ(k, 360.0f);
  EXPECT_EQ(p[CurvePointName::UltimateTrip].current, 1.15f);
  // 360 / (1.15 * 1.15), written to four decimals and so held to half a unit of the last one.
  EXPECT_NEAR(p[CurvePointName::UltimateTrip].time, 272.2117f, 5e-5);
  EXPECT_EQ(p[CurvePointName::IocOnThermal], (CurvePoint{10.0f, 3.6f}));
  EXPECT_EQ(p[CurvePointName::IocDelay], (CurvePoint{10.0f, 0.12f}));
  EXPECT_EQ(p[CurvePointName::JamTop], (CurvePoint{3.0f, 40.0f}));
  EXPECT_EQ(p[CurvePointName::UnderloadTop], (CurvePoint{0.5f, kTop}));
  EXPECT_EQ(p[CurvePointName::JamRun].time, 2.0f);
  EXPECT_EQ(p[CurvePointName::UnderloadRun].time, 5.0f);
}

TEST(CurveModel, BranchesAndDelays) {
  const struct {
    const char* what;
    // A lambda without captures converts to this plain function pointer, so a case can change
    // several fields but must carry its values inside itself.
    void (*change)(ProtectionSettings&);
    CurvePointName point;
    float time;
  } cases[] = {
      {"zero delay sits on the bottom edge", [](ProtectionSettings& s) { s.jamStartDelay = 0; },
       CurvePointName::JamStart, 0.01f},
      {"negative delay too", [](ProtectionSettings& s) { s.underloadRunDelay = -5; },
       CurvePointName::UnderloadRun, 0.01f},
      {"jam equal to ultimate trip takes the top",
       [](ProtectionSettings& s) { s.jamTripCurrent = 1.0f; }, CurvePointName::JamTop, kTop},
      {"jam equal to overcurrent is below the graph",
       [](ProtectionSettings& s) { s.jamTripCurrent = 8.0f; }, CurvePointName::JamTop, 0.009f},
      {"jam between follows the thermal curve",
       [](ProtectionSettings& s) { s.jamTripCurrent = 3.0f; }, CurvePointName::JamTop, 60.0f},
      {"underload equal to ultimate trip takes the top",
       [](ProtectionSettings& s) {
         s.underloadTripCurrent = 0.85f;
         s.ultimateTripCurrent = 0.85f;
       },
       CurvePointName::UnderloadTop, kTop},
      {"underload just above ultimate trip follows the thermal curve",
       [](ProtectionSettings& s) {
         // 540 / 0.81 is about 666.67 s, above kTop: a time on the thermal curve is not cut off at
         // the top of the graph.
         s.underloadTripCurrent = 0.90f;
         s.ultimateTripCurrent = 0.85f;
       },
       CurvePointName::UnderloadTop, static_cast<float>(540.0 / (double{0.90f} * double{0.90f}))},
      {"6 cycles at 60 Hz", [](ProtectionSettings& s) { s.iocStartDelay = 6; },
       CurvePointName::IocDelay, 0.1f},
      {"6 cycles at 50 Hz",
       [](ProtectionSettings& s) {
         s.iocStartDelay = 6;
         s.lineFrequency = "50";
       },
       CurvePointName::IocDelay, 0.12f},
  };
  for (const auto& c : cases) {
    // A fresh record for each case, so that one case's change cannot leak into the next.
    ProtectionSettings s = StartUpSettings();
    c.change(s);
    CurvePoints p;
    ComputeCurvePoints(s, kTop, p);
    EXPECT_EQ(p[c.point].time, c.time) << c.what;
  }
}

TEST(CurveModel, OnlyTheOvercurrentDelayDependsOnFrequency) {
  ProtectionSettings s = StartUpSettings();
  CurvePoints at60, at50;
  ComputeCurvePoints(s, kTop, at60);
  s.lineFrequency = "50";
  ComputeCurvePoints(s, kTop, at50);
  for (std::size_t i = 0; i < kCurvePointCount; ++i) {
    // The cast works because the enumerators number the points in the order of p.values, from 0.
    if (static_cast<CurvePointName>(i) == CurvePointName::IocDelay) {
      EXPECT_NE(at60.values[i], at50.values[i]);
    } else {
      EXPECT_EQ(at60.values[i], at50.values[i]) << "point " << i + 1;
    }
  }
}

TEST(CurveModel, TopTimeMovesOnlyTheTopPoints) {
  // A printout's graph reaches 1000 s; its table differs from the screen's only where a
  // feature runs up to the top.
  ProtectionSettings s = StartUpSettings();
  s.jamTripCurrent = 0.5f;        // at or below ultimate trip: point 7 at the top
  s.underloadTripCurrent = 0.5f;  // point 10 at the top as well
  CurvePoints screen, printed;
  ComputeCurvePoints(s, kTop, screen);
  // K comes from the settings alone, so another top time leaves it at 540.
  EXPECT_EQ(ComputeCurvePoints(s, 1000.0f, printed), 540.0f);
  EXPECT_EQ(printed[CurvePointName::JamTop].time, 1000.0f);
  EXPECT_EQ(printed[CurvePointName::UnderloadTop].time, 1000.0f);
  EXPECT_NE(screen[CurvePointName::JamTop].time, 1000.0f);
  for (std::size_t i = 0; i < kCurvePointCount; ++i) {
    const auto name = static_cast<CurvePointName>(i);
    if (name != CurvePointName::JamTop && name != CurvePointName::UnderloadTop) {
      EXPECT_EQ(printed.values[i], screen.values[i]) << "point " << i + 1;
    }
  }
}

TEST(CurveModel, TripCurrentFollowsTheThreeSegments) {
  CurvePoints p;
  // TripCurrentAt needs the K and the points of the same call: between T2 and T1 it returns sqrt(K
  // / time), so 60 s gives sqrt(540 / 60) = 3.
  const float k = ComputeCurvePoints(StartUpSettings(), kTop, p);  // T2 8.4375 s, T1 540 s
  EXPECT_EQ(TripCurrentAt(k, p, 1.0f), 8.0f);                      // below T2: the IOC
  EXPECT_EQ(TripCurrentAt(k, p, 8.4375f), 8.0f);                   // at T2: sqrt(540/8.4375) = 8
  EXPECT_EQ(TripCurrentAt(k, p, 15.0f), 6.0f);
  EXPECT_EQ(TripCurrentAt(k, p, 540.0f), 1.0f);  // at T1, still the root
  EXPECT_EQ(TripCurrentAt(k, p, 541.0f), 1.0f);  // above T1: the UTC
  EXPECT_EQ(TripCurrentAt(k, p, 60.0f), 3.0f);
}

TEST(CurveModel, SettingsOutsideTheRangesGiveIeeeValuesNotTraps) {
  constexpr float kInf = std::numeric_limits<float>::infinity();
  ProtectionSettings s = StartUpSettings();
  s.instOvercurrent = 0.0f;
  s.ultimateTripCurrent = -1.0f;
  // No stall time makes K zero, so the times below come out as 0 / 0 at zero overcurrent and 0 / 1
  // at an ultimate trip of -1.
  s.coldStallTime = 0;
  s.lineFrequency = "xx";
  s.iocStartDelay = 0;
  CurvePoints p;
  const float k = ComputeCurvePoints(s, kTop, p);
  EXPECT_EQ(k, 0.0f);
  EXPECT_TRUE(std::isnan(p[CurvePointName::IocOnThermal].time));  // 0 / 0
  EXPECT_EQ(p[CurvePointName::UltimateTrip].time, 0.0f);
  EXPECT_TRUE(std::isnan(p[CurvePointName::IocDelay].time));  // no frequency, no delay
  s.iocStartDelay = 3;
  ComputeCurvePoints(s, kTop, p);
  EXPECT_EQ(p[CurvePointName::IocDelay].time, kInf);

  s = StartUpSettings();
  s.lockedRotorCurrent = 1e30f;  // K beyond single range
  EXPECT_EQ(ComputeCurvePoints(s, kTop, p), kInf);
  EXPECT_EQ(p[CurvePointName::UltimateTrip].time, kInf);
}

TEST(SinglePrecision, RoundsAndSaturatesLikeIeee) {
  constexpr float kMax = std::numeric_limits<float>::max();
  EXPECT_EQ(ToSingle(0.1), 0.1f);
  EXPECT_EQ(ToSingle(1e300), std::numeric_limits<float>::infinity());
  EXPECT_EQ(ToSingle(-1e300), -std::numeric_limits<float>::infinity());
  // The excess is far below half the spacing of singles at this size, so it rounds back to the
  // maximum instead of overflowing.
  EXPECT_EQ(ToSingle(double{kMax} * (1 + 0x1p-30)), kMax);
  EXPECT_TRUE(std::isnan(ToSingle(std::nan(""))));
  EXPECT_EQ(Quotient(1, 0), std::numeric_limits<double>::infinity());
  EXPECT_EQ(Quotient(-1, 0), -std::numeric_limits<double>::infinity());
  // The sign of a zero divisor counts, as IEEE division has it.
  EXPECT_EQ(Quotient(1, -0.0), -std::numeric_limits<double>::infinity());
  EXPECT_TRUE(std::isnan(Quotient(0, 0)));
  EXPECT_EQ(Quotient(3, 2), 1.5);
}

}  // namespace
}  // namespace ovcurve
