// Settings files can hold anything. Whatever passes the check must give finite trip times,
// curve points and graph positions, so the data files stay valid CSV, JSON and SVG and the
// review sheet draws; whatever does not is refused with a reason.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "analysis/curve_data.h"
#include "analysis/curve_features.h"
#include "analysis/settings_check.h"
#include "analysis/trip_report.h"
#include "fuzz/fuzz_settings.h"
#include "tests/analysis/json_reader.h"

namespace ovcurve {
namespace {

bool HasNoNonFinite(const std::string& text) {
  return text.find("inf") == std::string::npos && text.find("nan") == std::string::npos;
}

TEST(SettingsBounds, AcceptedSettingsGiveFiniteDataAndTheRestAReason) {
  // The settings the fuzzers draw: awkward values a file can bring and plain dialog ones.
  std::mt19937 random(4242);
  std::vector<std::uint8_t> bytes(64);
  int accepted = 0, refused = 0;
  for (int i = 0; i < 20000; ++i) {
    for (auto& b : bytes) b = static_cast<std::uint8_t>(random());
    const ProtectionSettings s = fuzz::FuzzBytes(bytes.data(), bytes.size()).Settings();
    const std::string reason = UnusableSettingsReason(s);
    if (!reason.empty()) {
      EXPECT_TRUE(reason.starts_with("the ")) << reason;
      ++refused;
      continue;
    }
    ++accepted;
    std::vector<TripRow> rows;
    for (double current : StandardTestPlan(s))
      rows.push_back({TripAt(s, MotorPhase::Running, static_cast<float>(current)),
                      std::nullopt,
                      std::nullopt,
                      {},
                      {}});
    rows.push_back({TripAt(s, MotorPhase::Starting, 1e-6f), std::nullopt, std::nullopt, {}, {}});
    const std::string json = TripJson(rows);
    EXPECT_TRUE(testing::JsonReader(json).Read()) << json;
    EXPECT_TRUE(HasNoNonFinite(json)) << json;
    const auto features = CurveFeatures(s, kPrintoutTopTime);
    for (const auto& f : features)
      for (const auto& p : f.points)
        ASSERT_TRUE(std::isfinite(p.current) && p.current > 0 && std::isfinite(p.time) &&
                    p.time > 0)
            << f.element << " " << p.current << " " << p.time;
    const CurrentUnit amps{1000.0};
    EXPECT_TRUE(testing::JsonReader(CurveJson(features, amps)).Read());
    EXPECT_TRUE(HasNoNonFinite(CurveCsv(features, amps)));
    EXPECT_TRUE(HasNoNonFinite(CurveSvg(features, amps, "")));
  }
  EXPECT_GT(accepted, 300);
  EXPECT_GT(refused, 300);
}

}  // namespace
}  // namespace ovcurve
