#include "workbench/workbench_answers.h"

#include <tuple>
#include <vector>

#include "analysis/json_text.h"
#include "analysis/relay_test.h"
#include "analysis/settings_check.h"
#include "analysis/settings_listing.h"
#include "analysis/test_results.h"
#include "analysis/trip_report.h"
#include "errors/error_or.h"
#include "settings_file/settings_record.h"
#include "sheet/paper.h"
#include "sheet/recorded_canvas.h"
#include "sheet/svg_canvas.h"
#include "study/sheet/study_sheet.h"
#include "study/study_checks.h"
#include "test_report/drawing/report_pages.h"
#include "test_report/relay_test_report.h"
#include "test_report/report_study.h"

namespace ovcurve {
namespace {

std::string ErrorAnswer(const std::string& reason) {
  return "{\"error\": " + JsonText(reason) + "}";
}

struct TestConditions {
  MotorPhase phase = MotorPhase::Running;
  MotorScale scale;
  Tolerances tolerances{};
};

// The fields as the command line's options take them, refused in their words. The CT needs
// the full load amps from the fields, or from a study when `studyGiven`.
ErrorOr<TestConditions> ReadConditions(const TestFields& fields, bool studyGiven = false) {
  TestConditions c;
  if (!fields.fla.empty()) {
    c.scale.fullLoadAmps = ParseMotorAmps(fields.fla);
    if (!c.scale.fullLoadAmps)
      return Failure(std::string("the full load amps are amperes from ") + kMotorAmpsRange +
                     " with at most two decimals, not " + fields.fla);
  }
  if (!fields.ct.empty() && !ParseTransformerRatio(fields.ct, c.scale))
    return Failure(std::string("the CT is PRIMARY:SECONDARY amperes (100:5), each ") +
                   kGivenNumberRange + ", not " + fields.ct);
  if (c.scale.primaryAmps && !c.scale.fullLoadAmps && !studyGiven)
    return Failure("the CT needs the full load amps: the secondary current follows the amperes");
  std::size_t at = 0;
  while (at < fields.tolerances.size()) {
    const std::size_t end = fields.tolerances.find(' ', at);
    const std::string word =
        fields.tolerances.substr(at, end == std::string::npos ? end : end - at);
    if (!word.empty())
      if (auto applied = ApplyTolerance(word, c.tolerances); !applied)
        return Failure("tolerance: " + applied.Reason());
    if (end == std::string::npos) break;
    at = end + 1;
  }
  if (fields.phase == "starting") {
    c.phase = MotorPhase::Starting;
  } else if (!fields.phase.empty() && fields.phase != "running") {
    return Failure("the phase is running or starting, not " + fields.phase);
  }
  return c;
}

// The settings when the trip arithmetic can use them.
ErrorOr<ProtectionSettings> Usable(const std::string& name, std::string_view bytes) {
  auto settings = DecodeSettingsBytes(name, bytes);
  if (!settings) return settings;
  if (const std::string unusable = UnusableSettingsReason(*settings); !unusable.empty())
    return Failure(name + ": " + unusable);
  return settings;
}

// "letter" (or nothing) and "a4", as --paper takes them.
ErrorOr<Paper> PaperOf(const std::string& word) {
  if (word.empty() || word == "letter") return Paper::Letter;
  if (word == "a4") return Paper::A4;
  return Failure("the paper is letter or a4, not " + word);
}

std::string JsonList(const std::vector<std::string>& texts) {
  std::string out = "[";
  for (const std::string& text : texts) out += (out.size() > 1 ? ", " : "") + JsonText(text);
  return out + "]";
}

}  // namespace

std::string SettingsAnswer(const std::string& name, std::string_view bytes) {
  const auto settings = DecodeSettingsBytes(name, bytes);
  if (!settings) return ErrorAnswer(settings.Reason());
  return "{\"file\": " + JsonText(name) + ", \"settings\": " + SettingsJson(*settings) +
         ", \"rows\": " + SettingsRowsJson(*settings) +
         ", \"warnings\": " + JsonList(SettingsWarnings(*settings, name, EverySettingRow())) + "}";
}

std::string PlanAnswer(const std::string& name, std::string_view bytes, const TestFields& fields) {
  const auto conditions = ReadConditions(fields);
  if (!conditions) return ErrorAnswer(conditions.Reason());
  const auto settings = Usable(name, bytes);
  if (!settings) return ErrorAnswer(settings.Reason());
  const auto& [phase, scale, tolerances] = *conditions;
  const auto rows = TripRows(*settings, phase, scale, tolerances, TestPlan(*settings, phase));
  const double window = NoTripWindow(*settings, phase, tolerances);
  return "{\"plan\": " + TripJson(rows) + ", \"csv\": " + JsonText(TripCsv(rows)) +
         ", \"table\": " + JsonText(TripTable({name, phase, scale, tolerances, window}, rows)) +
         "}";
}

std::string CheckAnswer(const std::string& name, std::string_view bytes,
                        const std::string& resultsName, std::string_view results,
                        const TestFields& fields) {
  const auto conditions = ReadConditions(fields);
  if (!conditions) return ErrorAnswer(conditions.Reason());
  const auto settings = Usable(name, bytes);
  if (!settings) return ErrorAnswer(settings.Reason());
  if (results.size() > kMostResultBytes)
    return ErrorAnswer(resultsName + " is larger than " + std::to_string(kMostResultBytes) +
                       " bytes");
  const auto shots = ReadResults(results, resultsName);
  if (!shots) return ErrorAnswer(shots.Reason());
  const auto& [phase, scale, tolerances] = *conditions;
  const auto checked = CheckResults(*settings, phase, scale, tolerances, *shots, resultsName);
  if (!checked) return ErrorAnswer(checked.Reason());
  return "{\"shots\": " + CheckJson(*checked) + ", \"csv\": " + JsonText(CheckCsv(*checked)) +
         ", \"all_pass\": " + (AllShotsPass(*checked) ? "true" : "false") + "}";
}

std::string StudyAnswer(const std::string& path, const std::string& text,
                        const TableReader& readTable, const TableReader& readRecord,
                        const SettingsReader& readSettings, const SheetFields& fields) {
  const auto paper = PaperOf(fields.paper);
  if (!paper) return ErrorAnswer(paper.Reason());
  const auto run = RunStudyText(text, path, readTable, readRecord, readSettings);
  if (!run) return ErrorAnswer(run.Reason());
  const StudySheet sheet{
      run->study, run->settings,       run->results,
      path,       run->study.settings, fields.date.empty() ? "unknown" : fields.date,
      *paper};
  const SheetPage page = StudySheetPage(sheet);
  return "{\"study\": " + StudyJson(run->study, run->results) +
         ", \"table\": " + JsonText(StudyTable(run->study, run->results)) +
         ", \"all_pass\": " + (AllPassed(run->results) ? "true" : "false") +
         ", \"svg\": " + JsonText(SvgSheet(page.title, page.size, page.draw)) +
         ", \"pdf\": " + RecordedPages(page.title, page.size, {&page.draw, 1}) + "}";
}

std::string ReportAnswer(const NamedBytes& asFound, const NamedBytes& asLeft,
                         const NamedBytes& results, const NamedStudy& study,
                         const TestFields& fields, const SheetFields& sheet) {
  const auto paper = PaperOf(sheet.paper);
  if (!paper) return ErrorAnswer(paper.Reason());
  const auto conditions = ReadConditions(fields, !study.name.empty());
  if (!conditions) return ErrorAnswer(conditions.Reason());
  RelayTestInputs in;
  const auto found = Usable(asFound.name, asFound.bytes);
  if (!found) return ErrorAnswer(found.Reason());
  in.asFound = {asFound.name, *found};
  if (!asLeft.name.empty()) {
    const auto left = Usable(asLeft.name, asLeft.bytes);
    if (!left) return ErrorAnswer(left.Reason());
    in.asLeft = NamedSettings{asLeft.name, *left};
  }
  if (results.bytes.size() > kMostResultBytes)
    return ErrorAnswer(results.name + " is larger than " + std::to_string(kMostResultBytes) +
                       " bytes");
  auto shots = ReadResults(results.bytes, results.name);
  if (!shots) return ErrorAnswer(shots.Reason());
  in.resultsName = results.name;
  in.results = *std::move(shots);
  if (!study.name.empty())
    if (auto taken = TakeReportStudy(study.name, study.read, in); !taken)
      return ErrorAnswer(taken.Reason());
  std::tie(in.phase, in.scale, in.tolerances) =
      std::tie(conditions->phase, conditions->scale, conditions->tolerances);
  in.date = sheet.date;
  const auto report = MakeRelayTestReport(in);
  if (!report) return ErrorAnswer(report.Reason());
  const std::vector<SheetDrawing> pages = ReportPages(*report, PaperExtent(*paper));
  return "{\"pdf\": " + RecordedPages(ReportDocumentTitle(*report), PaperExtent(*paper), pages) +
         ", \"verdict\": " + JsonText(OverallVerdictText(report->verdict)) + "}";
}

}  // namespace ovcurve
