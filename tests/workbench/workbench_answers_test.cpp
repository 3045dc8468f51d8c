// The workbench answers with what the command line writes: each answer's JSON and CSV are the
// bytes `show`, `trip`, `test check` and `study` print for the same files and options.
#include "workbench/workbench_answers.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "study/measured_start.h"
#include "study/study_file.h"
#include "tests/analysis/json_reader.h"
#include "tests/support/run_program.h"

namespace ovcurve {
namespace {

using testing::JsonReader;
using testing::JsonValue;
using testing::ReadWholeFile;
using testing::TempDir;

const std::string kExamples = std::string(OVCURVE_SOURCE_DIR) + "/docs/examples/";

// The worked examples in a folder of their own.
struct Examples {
  Examples() {
    for (const char* name : {"MOTOR1.OV1", "MOTOR.OV1", "results.csv", "study.toml", "fuse.csv"})
      std::filesystem::copy_file(kExamples + name, dir.File(name));
  }
  std::string Read(const std::string& name) const { return ReadWholeFile(dir.File(name)); }
  testing::OutputRun Run(std::vector<std::string> args) const {
    return testing::RunProgramWithOutput(dir.path(), std::move(args));
  }
  TempDir dir;
};

JsonValue Parsed(const std::string& answer) {
  auto value = JsonReader(answer).Read();
  EXPECT_TRUE(value) << answer;
  return value ? *value : JsonValue{};
}

// The command line's options of a test as the panel's fields.
std::vector<std::string> Options(const TestFields& f) {
  std::vector<std::string> args;
  if (!f.fla.empty()) args.insert(args.end(), {"--fla", f.fla});
  if (!f.ct.empty()) args.insert(args.end(), {"--ct", f.ct});
  std::size_t at = 0;
  while (at < f.tolerances.size()) {
    const std::size_t end = f.tolerances.find(' ', at);
    args.insert(args.end(), {"--tolerance", f.tolerances.substr(at, end - at)});
    at = end == std::string::npos ? end : end + 1;
  }
  if (!f.phase.empty()) args.insert(args.end(), {"--phase", f.phase});
  return args;
}

const TestFields kConditions[] = {
    {},
    {"134", "200:5", "", ""},
    {"134", "200:5", "10%,20ms ioc=2%,15ms", "starting"},
    {"25.50", "", "jam=8%,0ms", "running"},
};

TEST(WorkbenchAnswers, SettingsAreShowsJsonAndItsWarnings) {
  Examples e;
  // Two currents in the unexpected order, which the screen warns of.
  ASSERT_EQ(e.Run({"set", "WARN.OV1", "ioc=500", "lrc=600", "jam=300", "--accept-warnings"}).status,
            0);
  for (const std::string name : {"MOTOR1.OV1", "WARN.OV1"}) {
    const auto shown = e.Run({"show", name, "--format", "json"});
    ASSERT_EQ(shown.status, 0) << shown.errors;
    const std::string answer = SettingsAnswer(name, e.Read(name));
    EXPECT_NE(answer.find("\"settings\": " + shown.out), std::string::npos) << answer;
    const JsonValue parsed = Parsed(answer);
    std::string said;
    for (const JsonValue& w : parsed["warnings"].items) said += "ovcurve: " + w.text + "\n";
    EXPECT_EQ(said, shown.errors);
    // Each row's value is the one show gives under its key, with the warning of that row.
    const JsonValue values = Parsed(shown.out);
    ASSERT_EQ(parsed["rows"].items.size(), values.fields.size());
    int warned = 0;
    for (const JsonValue& row : parsed["rows"].items) {
      EXPECT_EQ(row["value"].text, values[row["key"].text].text) << row["key"].text;
      if (!row["warning"].IsNull()) {
        ++warned;
        EXPECT_NE(shown.errors.find(row["warning"].text), std::string::npos);
      }
    }
    EXPECT_EQ(warned, static_cast<int>(parsed["warnings"].items.size()));
  }
}

TEST(WorkbenchAnswers, PlanIsTripsJsonCsvAndTable) {
  Examples e;
  for (const TestFields& f : kConditions) {
    SCOPED_TRACE(f.fla + " " + f.ct + " " + f.tolerances + " " + f.phase);
    const JsonValue answer = Parsed(PlanAnswer("MOTOR1.OV1", e.Read("MOTOR1.OV1"), f));
    for (const std::string format : {"json", "csv", "text"}) {
      auto args = Options(f);
      args.insert(args.begin(), {"trip", "MOTOR1.OV1", "--format", format});
      const auto trip = e.Run(args);
      ASSERT_EQ(trip.status, 0) << trip.errors;
      if (format == "json") {
        EXPECT_NE(PlanAnswer("MOTOR1.OV1", e.Read("MOTOR1.OV1"), f).find("\"plan\": " + trip.out),
                  std::string::npos);
      } else {
        EXPECT_EQ(answer[format == "csv" ? "csv" : "table"].text, trip.out);
      }
    }
  }
}

TEST(WorkbenchAnswers, CheckIsTestChecksJsonAndCsv) {
  Examples e;
  for (const TestFields& f : kConditions) {
    SCOPED_TRACE(f.fla + " " + f.ct + " " + f.tolerances + " " + f.phase);
    const std::string answer =
        CheckAnswer("MOTOR1.OV1", e.Read("MOTOR1.OV1"), "results.csv", e.Read("results.csv"), f);
    auto args = Options(f);
    args.insert(args.begin(), {"test", "check", "MOTOR1.OV1", "results.csv", "--format"});
    auto json = args, csv = args;
    json.insert(json.begin() + 5, "json");
    csv.insert(csv.begin() + 5, "csv");
    const auto ranJson = e.Run(json), ranCsv = e.Run(csv);
    if (ranJson.status != 0 && ranJson.status != 3) {
      // Amperes without the full load amps: refused by both, for the same line.
      EXPECT_NE(answer.find("results.csv:"), std::string::npos) << answer;
      continue;
    }
    EXPECT_NE(answer.find("\"shots\": " + ranJson.out), std::string::npos) << answer;
    const JsonValue parsed = Parsed(answer);
    EXPECT_EQ(parsed["csv"].text, ranCsv.out);
    EXPECT_EQ(parsed["all_pass"].text, ranJson.status == 0 ? "true" : "false");
  }
}

TEST(WorkbenchAnswers, StudyIsStudysJsonAndTable) {
  Examples e;
  const auto read = [&e](const std::string& path) -> ErrorOr<std::string> {
    if (!std::filesystem::exists(e.dir.File(path))) return Failure("no " + path);
    return e.Read(path);
  };
  const auto readSettings = [&read](std::string& path) { return read(path); };
  for (const std::string paper : {"letter", "a4"}) {
    const std::string answer = StudyAnswer("study.toml", e.Read("study.toml"), read, read,
                                           readSettings, {"2026-01-02", paper});
    const auto json = e.Run({"study", "study.toml", "--format", "json"});
    const auto table = e.Run({"study", "study.toml"});
    ASSERT_EQ(json.status, 0) << json.errors;
    EXPECT_NE(answer.find("\"study\": " + json.out), std::string::npos) << answer;
    EXPECT_EQ(Parsed(answer)["table"].text, table.out);
    EXPECT_EQ(Parsed(answer)["all_pass"].text, "true");
    // The sheet of the same day (2026-01-02 at midnight, UTC), byte for byte.
    const auto drawn = testing::RunProgram(
        e.dir.path(), {"study", "study.toml", "-o", "sheet.svg", "--paper", paper},
        [] { ::setenv("SOURCE_DATE_EPOCH", "1767312000", 1); });
    ASSERT_EQ(drawn.status, 0) << drawn.errors;
    EXPECT_EQ(Parsed(answer)["svg"].text, e.Read("sheet.svg"));
  }
}

// A folder reader as the page's module has: a file by its name, refused beyond `most` bytes.
TableReader BoundedReader(const Examples& e, std::size_t most) {
  return [&e, most](const std::string& path) -> ErrorOr<std::string> {
    if (!std::filesystem::exists(e.dir.File(path))) return Failure("no " + path);
    if (std::filesystem::file_size(e.dir.File(path)) > most)
      return Failure("cannot read " + path + ": it is larger than " + std::to_string(most) +
                     " bytes");
    return e.Read(path);
  };
}

// A measured start far larger than a curve table may be: 600 A for 7 s, then 90 A, one row
// every 50 µs, as a recorder's fast trend would log it.
std::string LongStartCsv() {
  constexpr int kRowsPerSecond = 20000;
  constexpr int kStartingRows = 7 * kRowsPerSecond, kRows = 9 * kRowsPerSecond;
  std::string csv = "time (s),current (A)\n";
  char row[32];
  for (int i = 0; i < kRows; ++i) {
    std::snprintf(row, sizeof row, "%.5f,%d\n", static_cast<double>(i) / kRowsPerSecond,
                  i < kStartingRows ? 600 : 90);
    csv += row;
  }
  return csv;
}

// The page reads a study's measured starts as large as the command line reads them, and its
// devices' tables no larger than the command line's.
TEST(WorkbenchAnswers, RecordsAreReadWithinTheRecordsBound) {
  Examples e;
  const std::string csv = LongStartCsv();
  ASSERT_GT(csv.size(), kMostStudyFileBytes);
  ASSERT_LT(csv.size(), kMostRecordBytes);
  std::ofstream(e.dir.File("start.csv"), std::ios::binary) << csv;
  std::ofstream(e.dir.File("long.toml"), std::ios::binary)
      << e.Read("study.toml") << "\n[[record]]\nname = \"run-up\"\nfile = \"start.csv\"\n";
  const TableReader tables = BoundedReader(e, kMostStudyFileBytes);
  const TableReader records = BoundedReader(e, kMostRecordBytes);
  const auto readSettings = [&tables](std::string& path) { return tables(path); };

  const auto json = e.Run({"study", "long.toml", "--format", "json"});
  ASSERT_EQ(json.status, 0) << json.errors;
  const std::string answer =
      StudyAnswer("long.toml", e.Read("long.toml"), tables, records, readSettings, {});
  EXPECT_NE(answer.find("\"study\": " + json.out), std::string::npos) << answer.substr(0, 300);
  EXPECT_NE(json.out.find("\"record:run-up\""), std::string::npos);

  // The same record read as a table is refused, at the study's line that names it.
  const std::string refused =
      StudyAnswer("long.toml", e.Read("long.toml"), tables, tables, readSettings, {});
  EXPECT_NE(Parsed(refused)["error"].text.find("record run-up: cannot read start.csv"),
            std::string::npos)
      << refused;
}

// The recorded pages' text, each text operator's WinAnsi bytes one after another.
std::string RecordedText(const JsonValue& pdf) {
  std::string text;
  for (const JsonValue& page : pdf["pages"].items)
    for (const JsonValue& op : page.items)
      if (op[0].text == "text") {
        const std::string& hex = op[5].text;
        for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
          text += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
        text += '\n';
      }
  return text;
}

// The report takes the settings as left and the study as `test report --as-left --study`
// does: the study's title and motor in the title block, its amperes and CT where the fields
// have none, and the verdict the command line's status gives.
TEST(WorkbenchAnswers, ReportTakesTheStudyAsTheCommandLineDoes) {
  Examples e;
  std::filesystem::copy_file(kExamples + "LEFT1.OV1", e.dir.File("LEFT1.OV1"));
  const NamedBytes found{"MOTOR1.OV1", e.Read("MOTOR1.OV1")},
      left{"LEFT1.OV1", e.Read("LEFT1.OV1")}, results{"results.csv", e.Read("results.csv")};
  const NamedStudy study{"study.toml", BoundedReader(e, kMostStudyFileBytes)};
  for (const TestFields& f :
       {TestFields{}, TestFields{"", "200:5", "", ""}, TestFields{"134", "200:5", "", ""}}) {
    SCOPED_TRACE(f.fla + " " + f.ct);
    auto args = Options(f);
    args.insert(args.begin(),
                {"test", "report", "--as-found", "MOTOR1.OV1", "--as-left", "LEFT1.OV1",
                 "--results", "results.csv", "--study", "study.toml", "-o", "report.pdf"});
    const auto ran = e.Run(args);
    ASSERT_TRUE(ran.status == 0 || ran.status == 3) << ran.errors;
    const JsonValue answer = Parsed(ReportAnswer(found, left, results, study, f, {}));
    ASSERT_EQ(answer.fields.count("error"), 0u) << answer["error"].text;
    EXPECT_EQ(answer["verdict"].text, ran.status == 0 ? "PASS" : "FAIL");
    const std::string text = RecordedText(answer["pdf"]);
    for (const char* said : {"Pump P-101, motor protection study", "study.toml", "LEFT1.OV1"})
      EXPECT_NE(text.find(said), std::string::npos) << said << " in\n" << text;
  }
  // A study that cannot be read is the report's refusal, in the reader's words.
  const JsonValue missing = Parsed(ReportAnswer(
      found, left, results, {"none.toml", BoundedReader(e, kMostStudyFileBytes)}, {}, {}));
  EXPECT_EQ(missing["error"].text, "no none.toml");
  // Without a study, the CT still needs the full load amps.
  const JsonValue alone =
      Parsed(ReportAnswer(found, left, results, {}, TestFields{"", "200:5", "", ""}, {}));
  EXPECT_NE(alone["error"].text.find("needs the full load amps"), std::string::npos);
}

// What cannot be answered is said in one error, as the command line would refuse it.
TEST(WorkbenchAnswers, RefusalsAreOneError) {
  Examples e;
  const std::string settings = e.Read("MOTOR1.OV1");
  struct Case {
    std::string answer, words;
  } cases[] = {
      {PlanAnswer("MOTOR1.OV1", settings, {"0.001", "", "", ""}), "full load amps"},
      {PlanAnswer("MOTOR1.OV1", settings, {"", "200:5", "", ""}), "needs the full load amps"},
      {PlanAnswer("MOTOR1.OV1", settings, {"", "", "7 %", ""}), "tolerance"},
      {PlanAnswer("MOTOR1.OV1", settings, {"", "", "", "stalled"}), "running or starting"},
      {PlanAnswer("SHORT.OV1", settings.substr(0, 100), {}), "SHORT.OV1: not a settings file"},
      {CheckAnswer("MOTOR1.OV1", settings, "R.CSV", "2x,abc\n", {}), "R.CSV:1"},
      {StudyAnswer("S.TOML", "title = 1\n", {}, {}, {}, {}), "S.TOML:1"},
      {StudyAnswer("S.TOML", "", {}, {}, {}, {"", "legal"}), "letter or a4"},
      {SettingsAnswer("SHORT.OV1", ""), "not a settings file"},
  };
  for (const Case& c : cases) {
    const JsonValue parsed = Parsed(c.answer);
    ASSERT_EQ(parsed.fields.size(), 1u) << c.answer;
    EXPECT_NE(parsed["error"].text.find(c.words), std::string::npos) << c.answer;
  }
}

}  // namespace
}  // namespace ovcurve
