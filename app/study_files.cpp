#include "app/study_files.h"

#include "app/bounded_input.h"
#include "app/settings_argument.h"
#include "study/measured_start.h"
#include "study/study_file.h"

namespace ovcurve {

ErrorOr<StudyRun> RunStudyFile(const std::string& path) {
  const auto text = ReadBoundedInput(path, kMostStudyFileBytes);
  if (!text) return Failure(text.Reason());
  return RunStudyText(
      *text, path,
      [](const std::string& table) { return ReadBoundedInput(table, kMostStudyFileBytes); },
      [](const std::string& record) { return ReadBoundedInput(record, kMostRecordBytes); },
      [](std::string& settings) { return ReadSettingsBytes(settings); });
}

}  // namespace ovcurve
