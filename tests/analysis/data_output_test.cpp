// The data files read back: every number in the CSV and the JSON is the number computed,
// nulls and empty fields where an element does not trip, and the thermal samples close
// enough for straight lines between them.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/curve_data.h"
#include "analysis/curve_features.h"
#include "analysis/relay_test.h"
#include "analysis/trip_report.h"
#include "model/curve_model.h"
#include "tests/analysis/json_reader.h"
#include "tests/support/example_settings.h"

namespace ovcurve {
namespace {

using testing::JsonReader;
using testing::JsonValue;

// The second example's test plan with a motor of 25 A behind a 100:5 transformer, and a
// point where nothing trips.
std::vector<TripRow> ExampleRows() {
  const ProtectionSettings s = testing::SecondExample();
  std::vector<TripRow> rows;
  const Tolerances tolerances{};
  for (const PlannedShot& shot : TestPlan(s, MotorPhase::Running)) {
    const float amps = static_cast<float>(shot.current * 25);
    const TripResult trip = TripAt(s, MotorPhase::Running, static_cast<float>(shot.current));
    rows.push_back({trip, amps, amps * 5.0f / 100.0f, BandOf(trip, tolerances, 300), shot.purpose});
  }
  const TripResult none = TripAt(s, MotorPhase::Starting, 0.7f);
  rows.push_back({none, std::nullopt, std::nullopt, BandOf(none, tolerances, 300), ""});
  return rows;
}

std::vector<std::vector<std::string>> CsvCells(const std::string& text) {
  std::vector<std::vector<std::string>> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    lines.emplace_back();
    std::size_t at = 0;
    for (;;) {
      const auto comma = line.find(',', at);
      lines.back().push_back(line.substr(at, comma == std::string::npos ? comma : comma - at));
      if (comma == std::string::npos) break;
      at = comma + 1;
    }
  }
  return lines;
}

// A cell holds the value to four significant figures: within half a unit of the fourth.
void ExpectReading(const std::string& cell, const std::optional<double>& value) {
  ASSERT_EQ(!cell.empty(), value.has_value()) << cell;
  if (!value) return;
  EXPECT_NEAR(std::stod(cell), *value, 5e-4 * std::fabs(*value)) << cell;
  EXPECT_LE(cell.size(), 10u) << cell;  // no float noise
}
std::optional<double> Wide(const std::optional<float>& v) {
  return v ? std::optional<double>(*v) : std::nullopt;
}
std::optional<float> JsonNumber(const JsonValue& v) {
  if (v.IsNull()) return std::nullopt;
  EXPECT_EQ(v.kind, JsonValue::Kind::Number);
  return v.Float();
}

TEST(TripData, CsvReadsBackToTheNumbersToFourFigures) {
  const auto rows = ExampleRows();
  const auto cells = CsvCells(TripCsv(rows));
  ASSERT_EQ(cells.size(), rows.size() + 1);
  // The columns a script already reads come first; the measured column is the last.
  EXPECT_EQ(cells[0], (std::vector<std::string>{"current", "amps", "secondary", "first", "seconds",
                                                "thermal", "ioc", "jam", "underload", "earliest",
                                                "latest", "window", "purpose", "measured"}));
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(i);
    const auto& c = cells[i + 1];
    const TripRow& r = rows[i];
    ASSERT_EQ(c.size(), 14u);
    ExpectReading(c[0], r.trip.current);
    ExpectReading(c[1], Wide(r.amps));
    ExpectReading(c[2], Wide(r.secondary));
    EXPECT_EQ(c[3], r.trip.first ? ElementName(*r.trip.first) : "");
    ExpectReading(c[4], Wide(r.trip.FirstSeconds()));
    for (TripElement e : kTripElements) {
      SCOPED_TRACE(ElementName(e));
      ExpectReading(c[5 + static_cast<int>(e)], Wide(r.trip.Of(e)));
    }
    ExpectReading(c[9], r.band.earliest);
    ExpectReading(c[10], r.band.latest);
    ExpectReading(c[11], r.band.window);
    EXPECT_EQ(c[12], r.purpose);
    EXPECT_EQ(c[13], "");
  }
  EXPECT_EQ(cells.back()[3], "");  // nothing trips at 70 % of a starting motor
  EXPECT_EQ(cells.back()[11], "300");
  // The secondary current of 1.035 x 25 A behind 100:5 is 1.29375 A, read as 1.294.
  EXPECT_EQ(cells[4][2], "1.294");
}

TEST(TripData, JsonReadsBackToTheNumbersComputed) {
  const auto rows = ExampleRows();
  const std::string text = TripJson(rows);
  const auto doc = JsonReader(text).Read();
  ASSERT_TRUE(doc) << text;
  ASSERT_EQ(doc->kind, JsonValue::Kind::Array);
  ASSERT_EQ(doc->items.size(), rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(i);
    const JsonValue& o = (*doc)[i];
    const TripRow& r = rows[i];
    EXPECT_EQ(o.fields.size(), 10u);
    EXPECT_EQ(JsonNumber(o["current"]), r.trip.current);
    EXPECT_EQ(JsonNumber(o["amps"]), r.amps);
    EXPECT_EQ(JsonNumber(o["secondary"]), r.secondary);
    if (r.trip.first)
      EXPECT_EQ(o["first"].text, ElementName(*r.trip.first));
    else
      EXPECT_TRUE(o["first"].IsNull());
    EXPECT_EQ(JsonNumber(o["seconds"]), r.trip.FirstSeconds());
    ASSERT_EQ(o["elements"].fields.size(), 4u);
    for (TripElement e : kTripElements)
      EXPECT_EQ(JsonNumber(o["elements"][std::string(ElementName(e))]), r.trip.Of(e));
    // The bands in full, not to four figures.
    for (const auto& [name, value] :
         {std::pair{"earliest", r.band.earliest}, std::pair{"latest", r.band.latest},
          std::pair{"window", r.band.window}}) {
      SCOPED_TRACE(name);
      if (value)
        EXPECT_EQ(o[name].Double(), *value);
      else
        EXPECT_TRUE(o[name].IsNull());
    }
    if (r.purpose.empty())
      EXPECT_TRUE(o["purpose"].IsNull());
    else
      EXPECT_EQ(o["purpose"].text, r.purpose);
  }
  EXPECT_EQ(TripJson({}), "[]\n");
}

// The features' points, in amperes of a 25 A motor, as the CSV and the JSON carry them.
TEST(CurveData, CsvAndJsonReadBackToTheFeatures) {
  const auto features = CurveFeatures(testing::SecondExample(), kPrintoutTopTime);
  const CurrentUnit amps{25.0};
  const auto cells = CsvCells(CurveCsv(features, amps));
  const auto doc = JsonReader(CurveJson(features, amps)).Read();
  ASSERT_TRUE(doc);
  ASSERT_EQ(doc->items.size(), features.size());
  std::size_t line = 1;
  EXPECT_EQ(cells[0], (std::vector<std::string>{"current", "time", "element"}));
  for (std::size_t i = 0; i < features.size(); ++i) {
    const CurveFeature& f = features[i];
    SCOPED_TRACE(std::string(f.element));
    EXPECT_EQ((*doc)[i]["element"].text, f.element);
    ASSERT_EQ((*doc)[i]["points"].items.size(), f.points.size());
    for (std::size_t j = 0; j < f.points.size(); ++j, ++line) {
      const float current = static_cast<float>(f.points[j].current * 25.0);
      ASSERT_LT(line, cells.size());
      EXPECT_EQ(cells[line],
                (std::vector<std::string>{cells[line][0], cells[line][1], std::string(f.element)}));
      EXPECT_EQ(std::stof(cells[line][0]), current);
      EXPECT_EQ(std::stof(cells[line][1]), f.points[j].time);
      EXPECT_EQ((*doc)[i]["points"][j][0].Float(), current);
      EXPECT_EQ((*doc)[i]["points"][j][1].Float(), f.points[j].time);
    }
  }
  EXPECT_EQ(line, cells.size());
}

TEST(CurveData, ExampleFeaturesAreTheCurvePoints) {
  const auto features = CurveFeatures(testing::SecondExample(), kPrintoutTopTime);
  std::vector<std::string> names;
  for (const auto& f : features) names.emplace_back(f.element);
  EXPECT_EQ(names, (std::vector<std::string>{"ioc", "thermal", "ultimate", "stall", "ioc-delay",
                                             "jam-start", "jam-run", "jam", "underload-start",
                                             "underload-run", "underload"}));
  auto points = [&](const char* name) {
    for (const auto& f : features)
      if (f.element == name) return f.points;
    return std::vector<CurvePoint>{};
  };
  EXPECT_EQ(points("ioc"), (std::vector<CurvePoint>{{10, 0.12f}, {10, 3.6f}}));
  EXPECT_EQ(points("thermal").front(), (CurvePoint{10, 3.6f}));
  EXPECT_EQ(points("thermal").back(), (CurvePoint{1.15f, 360.0f / (1.15f * 1.15f)}));
  EXPECT_EQ(points("ultimate").back(), (CurvePoint{1.15f, 1000}));
  // The jam vertical from the run delay (5 s is not below 2 s) up to K / 3² = 40 s; the
  // underload one from its run delay to the top.
  EXPECT_EQ(points("jam"), (std::vector<CurvePoint>{{3, 2}, {3, 40}}));
  EXPECT_EQ(points("underload"), (std::vector<CurvePoint>{{0.5f, 5}, {0.5f, 1000}}));

  // The first example: no jam bars (jam at IOC and above), no underload, an empty jam line.
  ProtectionSettings first;
  SetDefaultSettings(first);
  names.clear();
  for (const auto& f : CurveFeatures(first, kPrintoutTopTime)) names.emplace_back(f.element);
  EXPECT_EQ(names, (std::vector<std::string>{"ioc", "thermal", "ultimate", "stall", "ioc-delay"}));
}

// Straight lines between the thermal samples: exact on log-log axes (where the curve is a
// line), within 0.5 % on linear axes too.
TEST(CurveData, ThermalSamplesJoinWithinHalfAPercent) {
  for (float ioc : {3.0f, 8.0f, 16.0f}) {
    for (float utc : {0.85f, 1.0f, 1.25f}) {
      ProtectionSettings s = testing::SecondExample();
      s.instOvercurrent = ioc;
      s.ultimateTripCurrent = utc;
      CurvePoints p;
      const double k = ComputeCurvePoints(s, kPrintoutTopTime, p);
      std::vector<CurvePoint> samples;
      for (const auto& f : CurveFeatures(s, kPrintoutTopTime))
        if (f.element == "thermal") samples = f.points;
      ASSERT_GE(samples.size(), 2u);
      for (std::size_t i = 1; i < samples.size(); ++i) {
        const CurvePoint a = samples[i - 1], b = samples[i];
        ASSERT_LT(b.current, a.current);
        const double linearI = (a.current + b.current) / 2.0;
        const double linearT = (a.time + b.time) / 2.0;
        EXPECT_LT(std::fabs(linearT / (k / (linearI * linearI)) - 1), 0.005) << ioc << " " << utc;
        const double logI = (std::log10(a.current) + std::log10(b.current)) / 2;
        const double logT = (std::log10(a.time) + std::log10(b.time)) / 2;
        EXPECT_LT(std::fabs(std::pow(10, logT) / (k / std::pow(10, 2 * logI)) - 1), 1e-6);
      }
    }
  }
}

TEST(CurveData, SvgHasTheScreensGrid) {
  const std::string svg =
      CurveSvg(CurveFeatures(testing::SecondExample(), 634.0f), CurrentUnit{}, "A&B.OV1");
  auto count = [&](const std::string& what) {
    std::size_t n = 0;
    for (auto at = svg.find(what); at != std::string::npos; at = svg.find(what, at + 1)) ++n;
    return n;
  };
  EXPECT_EQ(count("class=\"grid\""), 27u + 42u);  // the VGA screen's vertical and horizontal lines
  EXPECT_EQ(count("data-element="), 5u);          // ioc, thermal, ultimate, jam, underload
  EXPECT_EQ(count("A&amp;B.OV1"), 2u);
  EXPECT_TRUE(svg.ends_with("</svg>\n"));
}

}  // namespace
}  // namespace ovcurve
