#pragma once
// The study a relay test report names (`test report --study`, the relay test panel's
// "Study"): read by the caller's reader (the command line's from the disk, the page's from its
// folder) and parsed alike, so that both take the same title, motor and CT from it.
#include <string>

#include "errors/error_or.h"
#include "study/study_inputs.h"
#include "test_report/relay_test_report.h"

namespace ovcurve {

// The study file `name`, read by `read` within kMostStudyFileBytes, into `in`: its title for
// the heading, its motor and CT for the title block, and its full load amps and CT where the
// scale has none. Or why it cannot be read, with the file, line and column.
ErrorOr<void> TakeReportStudy(const std::string& name, const TableReader& read,
                              RelayTestInputs& in);

}  // namespace ovcurve
