// A relay test's results read and judged: each verdict at and just beyond both edges of a
// band, the no-trip shots, the shots not tested, every refusal with its file and line, and
// bytes from anywhere never taken for more than they are.
#include "analysis/test_results.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "analysis/trip_report.h"
#include "tests/analysis/json_reader.h"
#include "tests/support/example_settings.h"

namespace ovcurve {
namespace {

// The start-up settings: 2 x FLA trips on thermal after 540 / 4 = 135 s, passing from 128.25 s
// to 141.75 s with 5 %; nothing trips at 0.9 x, where a trip before 567 s fails.
std::vector<CheckedShot> Judged(const std::string& results) {
  const ProtectionSettings s = testing::StartUpSettings();
  const auto shots = ReadResults(results, "R.csv");
  EXPECT_TRUE(shots) << shots.Reason();
  if (!shots) return {};
  const Tolerances t{};
  const double window = NoTripWindow(s, MotorPhase::Running, t);
  std::vector<CheckedShot> checked;
  for (const ResultShot& shot : *shots) {
    const double multiple = *MultipleOf(shot.current, {134, 200, 5});
    const TripResult trip = TripAt(s, MotorPhase::Running, static_cast<float>(multiple));
    checked.push_back(CheckShot(shot, trip, BandOf(trip, t, window)));
  }
  return checked;
}

TEST(TestResults, VerdictsAtAndBeyondEachEdge) {
  const auto checked = Judged(
      "current,measured,name,note\n"
      "2x,135,on time,\n"
      "2,128.25,the early edge,\n"
      "2,128.24,just early,\n"
      "2,141.75,the late edge,\n"
      "2,141.76,just late,\n"
      "268A,136.35,in amperes,\"a note, with a comma\"\n"
      "6.7As,135,in secondary amperes,\n"
      "2,none,no trip where one is due,\n"
      "0.9,none,below the pickup,\n"
      "0.9,,empty is no trip,\n"
      "0.9,600,after the window,\n"
      "0.9,500,inside the window,\n"
      "2,-,skipped,\n"
      "2\n");
  const struct {
    Verdict verdict;
    std::optional<double> error;
  } expected[] = {
      {Verdict::Pass, 0},
      {Verdict::Pass, -5},
      {Verdict::Fail, (128.24 - 135) / 135 * 100},
      {Verdict::Pass, 5},
      {Verdict::Fail, (141.76 - 135) / 135 * 100},
      {Verdict::Pass, 1},
      {Verdict::Pass, 0},
      {Verdict::Fail, std::nullopt},
      {Verdict::Pass, std::nullopt},
      {Verdict::Pass, std::nullopt},
      {Verdict::Pass, std::nullopt},
      {Verdict::Fail, std::nullopt},
      {Verdict::NotTested, std::nullopt},
      {Verdict::NotTested, std::nullopt},
  };
  ASSERT_EQ(checked.size(), std::size(expected));
  for (std::size_t i = 0; i < checked.size(); ++i) {
    SCOPED_TRACE(checked[i].shot.name);
    EXPECT_EQ(checked[i].shot.line, i + 2);
    EXPECT_EQ(checked[i].verdict, expected[i].verdict);
    ASSERT_EQ(checked[i].errorPercent.has_value(), expected[i].error.has_value());
    if (expected[i].error) {
      EXPECT_NEAR(*checked[i].errorPercent, *expected[i].error, 1e-9);
    }
  }
  EXPECT_EQ(checked[5].shot.note, "a note, with a comma");

  // The answer as its readers read it: the CSV's cells, the JSON's fields, in the file's order.
  const std::string json = CheckJson(checked);
  const auto doc = testing::JsonReader(json).Read();
  ASSERT_TRUE(doc) << json;
  ASSERT_EQ(doc->items.size(), checked.size());
  EXPECT_EQ((*doc)[2]["verdict"].text, "fail");
  EXPECT_EQ((*doc)[2]["measured"].Double(), 128.24);
  EXPECT_EQ((*doc)[2]["earliest"].Double(), 128.25);
  EXPECT_EQ((*doc)[2]["latest"].Double(), 141.75);
  EXPECT_EQ((*doc)[2]["expected"].Double(), 135);
  EXPECT_TRUE((*doc)[8]["expected"].IsNull());
  EXPECT_TRUE((*doc)[8]["measured"].IsNull());
  EXPECT_TRUE((*doc)[8]["error_percent"].IsNull());
  EXPECT_EQ((*doc)[12]["verdict"].text, "not tested");
  EXPECT_EQ((*doc)[5]["note"].text, "a note, with a comma");
  const std::string csv = CheckCsv(checked);
  EXPECT_EQ(csv.substr(0, csv.find('\n')),
            "line,name,current,element,expected,earliest,latest,measured,error_percent,verdict,"
            "note");
  EXPECT_NE(csv.find("\n4,just early,2,thermal,135,128.2,141.8,128.2,-5.007,fail,\n"),
            std::string::npos)
      << csv;
  EXPECT_NE(csv.find("\"a note, with a comma\""), std::string::npos);
  EXPECT_EQ(CheckCsv(Judged("2,135\n")),
            "line,name,current,element,expected,earliest,latest,"
            "measured,error_percent,verdict,note\n"
            "1,,2,thermal,135,128.2,141.8,135,0,pass,\n");
}

TEST(TestResults, TripsCsvFilledInIsAResultsFile) {
  const ProtectionSettings s = testing::StartUpSettings();
  TripRow row{TripAt(s, MotorPhase::Running, 2), 268, 6.7f, {}, "thermal timing, at 2 x FLA"};
  std::string csv = TripCsv({row});
  csv.insert(csv.size() - 1, "136");  // the measured column is the last
  const auto shots = ReadResults(csv, "plan.csv");
  ASSERT_TRUE(shots) << shots.Reason();
  ASSERT_EQ(shots->size(), 1u);
  EXPECT_EQ((*shots)[0].current.value, 2);
  EXPECT_EQ((*shots)[0].measured, Measured::Trip);
  EXPECT_EQ((*shots)[0].seconds, 136);
  EXPECT_EQ((*shots)[0].name, "thermal timing, at 2 x FLA");
}

TEST(TestResults, RefusalsNameTheFileAndLine) {
  const struct {
    std::string text;
    const char* says;
  } cases[] = {
      {"2,abc\n", "R.csv:1: the measured time is seconds"},
      {"2,-1\n", "R.csv:1: the measured time"},
      {"2,1e400\n", "R.csv:1: the measured time"},
      {"2,135\n2y,1\n", "R.csv:2: the current: a current is a number"},
      {"2,135\n1e999,1\n", "R.csv:2: the current"},
      {"2,135\n,1\n", "R.csv:2: the current"},
      {"current,time\n2,1\n", "R.csv:1: the header names no current and measured"},
      // A header's current column beyond a short line's fields (found by the fuzzer).
      {"note,name,current,measured\n2\n", "R.csv:2: no current"},
      {"2,\"1\n", "R.csv:1: a quote is not closed"},
      {"2,1\"2\n", "R.csv:1: a quote inside a field"},
      {"2,\"1\"x\n", "R.csv:1: a quote inside a field"},
      {"2,135\n\n2,1\xff\n", "R.csv:3: not UTF-8 text"},
      {"2,1\x01\n", "R.csv:1: not UTF-8 text"},
      {std::string("2,1\0\n", 5), "R.csv:1: not UTF-8 text"},
      {"2,1\xe2\x82\n", "R.csv:1: not UTF-8 text"},
      {"", "R.csv: no shots"},
      {"current,measured\n\n", "R.csv: no shots"},
      {std::string(kMostResultBytes + 1, '\n'), "R.csv: more than 1048576 bytes"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 30));
    const auto shots = ReadResults(c.text, "R.csv");
    ASSERT_FALSE(shots);
    EXPECT_TRUE(shots.Reason().starts_with(c.says)) << shots.Reason();
  }
  std::string many;
  for (std::size_t i = 0; i <= kMostResultShots; ++i) many += "2,135\r\n";
  const auto tooMany = ReadResults(many, "R.csv");
  ASSERT_FALSE(tooMany);
  EXPECT_EQ(tooMany.Reason(), "R.csv:10001: more than 10000 shots");
  EXPECT_TRUE(ReadResults(many.substr(7), "R.csv"));  // 10000 shots, CRLF lines, are taken
  // A name in UTF-8 is kept as it is.
  const auto named = ReadResults("2,135,\xc3\x96lpumpe\n", "R.csv");
  ASSERT_TRUE(named);
  EXPECT_EQ((*named)[0].name, "\xc3\x96lpumpe");
}

// Bytes from a results file's alphabet and beyond, in any order: each file is read or refused
// with its name, and what is read gives a JSON answer that parses.
TEST(TestResults, AnyBytesReadOrRefused) {
  const std::string alphabet = ",\",\n\r\t 0123456789.eE+-xXaAsnoe\xff\xc3\x96";
  std::mt19937 random(7);
  for (int round = 0; round < 3000; ++round) {
    std::string text;
    const int length = static_cast<int>(random() % 40);
    for (int i = 0; i < length; ++i) text += alphabet[random() % alphabet.size()];
    const auto shots = ReadResults(text, "F");
    if (!shots) {
      EXPECT_TRUE(shots.Reason().starts_with("F")) << shots.Reason();
      continue;
    }
    std::vector<CheckedShot> checked;
    for (const ResultShot& shot : *shots) {
      EXPECT_GT(shot.current.value, 0);
      checked.push_back(CheckShot(shot, TripResult{}, TripBand{}));
    }
    EXPECT_TRUE(testing::JsonReader(CheckJson(checked)).Read()) << text;
  }
}

}  // namespace
}  // namespace ovcurve
