#pragma once
// ovcurve test report: the relay test's signed report as a PDF, from the settings as found
// and as left, the results (or none: a form to fill in by hand) and the study.
#include <optional>
#include <string>

#include "analysis/relay_test.h"
#include "analysis/trip_times.h"
#include "errors/error_or.h"
#include "test_report/drawing/report_pages.h"
#include "test_report/relay_test_report.h"

namespace ovcurve {

struct TestReportRequest {
  NamedSettings asFound;
  std::optional<NamedSettings> asLeft;
  std::optional<std::string> results, study;  // the files' names
  MotorScale scale;
  MotorPhase phase = MotorPhase::Running;
  Tolerances tolerances{};
  Paper paper = Paper::Letter;
  std::string out;
};

// Reads the results and the study, writes the report to `out` whole or not at all, and
// answers as test check does: 0 when every shot passed, `failedStatus` when one failed or was
// not made (or the results hold none), 0 for a form; or why it could not be made.
ErrorOr<int> RunTestReport(const TestReportRequest& request, int failedStatus);

}  // namespace ovcurve
