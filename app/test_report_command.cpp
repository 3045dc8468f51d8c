#include "app/test_report_command.h"

#include <sys/stat.h>

#include <cstdlib>
#include <vector>

#include "app/bounded_input.h"
#include "app/sheet_output.h"
#include "study/study_file.h"
#include "test_report/report_study.h"

namespace ovcurve {

namespace {

// The results file's modification time, for the report's date.
std::optional<long long> ModifiedSeconds(const std::string& path) {
  struct stat st {};
  if (path == "-" || ::stat(path.c_str(), &st) != 0) return std::nullopt;
  return static_cast<long long>(st.st_mtime);
}

}  // namespace

ErrorOr<int> RunTestReport(const TestReportRequest& request, int failedStatus) {
  RelayTestInputs in;
  in.asFound = request.asFound;
  in.asLeft = request.asLeft;
  in.scale = request.scale;
  in.phase = request.phase;
  in.tolerances = request.tolerances;
  if (request.results) {
    const auto text = ReadBoundedInput(*request.results, kMostResultBytes);
    if (!text) return Failure(text.Reason());
    auto shots = ReadResults(*text, *request.results);
    if (!shots) return Failure(shots.Reason());
    in.resultsName = *request.results == "-" ? "the standard input" : *request.results;
    in.results = *std::move(shots);
  }
  if (request.study) {
    const auto readStudy = [](const std::string& path) {
      return ReadBoundedInput(path, kMostStudyFileBytes);
    };
    if (auto taken = TakeReportStudy(*request.study, readStudy, in); !taken)
      return Failure(taken.Reason());
  }
  in.date = ReportDate(std::getenv("SOURCE_DATE_EPOCH"),
                       request.results ? ModifiedSeconds(*request.results) : std::nullopt);
  const auto report = MakeRelayTestReport(in);
  if (!report) return Failure(report.Reason() + "; nothing was written");
  const std::vector<SheetDrawing> pages = ReportPages(*report, PaperExtent(request.paper));
  if (auto written = WritePdfPagesOutput(ReportDocumentTitle(*report), PaperExtent(request.paper),
                                         pages, request.out);
      !written)
    return Failure(written.Reason());
  const bool failed =
      report->verdict == OverallVerdict::Fail || report->verdict == OverallVerdict::Incomplete;
  return failed ? failedStatus : 0;
}

}  // namespace ovcurve
