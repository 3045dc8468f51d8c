#include "test_report/report_study.h"

#include <utility>

#include "study/study_file.h"

namespace ovcurve {

ErrorOr<void> TakeReportStudy(const std::string& name, const TableReader& read,
                              RelayTestInputs& in) {
  const auto text = read(name);
  if (!text) return Failure(text.Reason());
  auto study = ParseStudy(*text, name);
  if (!study) return Failure(study.Reason());
  in.studyName = name;
  in.study = *std::move(study);
  return {};
}

}  // namespace ovcurve
