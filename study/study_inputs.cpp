#include "study/study_inputs.h"

#include "analysis/settings_check.h"
#include "settings_file/settings_record.h"
#include "study/study_file.h"

namespace ovcurve {
namespace {

std::string Place(const std::string& file, SourcePlace at) {
  return file + ":" + std::to_string(at.line) + ":" + std::to_string(at.column) + ": ";
}

}  // namespace

std::string BesideStudy(const std::string& study, const std::string& name) {
  if (!name.empty() && name[0] == '/') return name;
  const std::size_t slash = study.rfind('/');
  return slash == std::string::npos ? name : study.substr(0, slash + 1) + name;
}

ErrorOr<StudyRun> RunStudyText(const std::string& text, const std::string& path,
                               const TableReader& readTable, const SettingsReader& readSettings) {
  auto study = ParseStudy(text, path);
  if (!study) return Failure(study.Reason());
  for (StudyDevice& d : study->devices) {
    if (!d.pointsFile) continue;
    const std::string table = BesideStudy(path, *d.pointsFile);
    const auto bytes = readTable(table);
    if (!bytes)
      return Failure(Place(path, d.pointsPlace) + "device " + d.name + ": " + bytes.Reason());
    auto curve = ParseCurveTable(*bytes, table);
    if (!curve) return Failure(curve.Reason());
    d.curve = *std::move(curve);
  }
  std::string settingsPath = BesideStudy(path, study->settings);
  const auto bytes = readSettings(settingsPath);
  if (!bytes) return Failure(Place(path, study->settingsPlace) + bytes.Reason());
  const auto settings = DecodeSettingsBytes(settingsPath, *bytes);
  if (!settings) return Failure(Place(path, study->settingsPlace) + settings.Reason());
  if (const std::string unusable = UnusableSettingsReason(*settings); !unusable.empty())
    return Failure(Place(path, study->settingsPlace) + settingsPath + ": " + unusable);
  StudyRun run{*std::move(study), *settings, {}};
  run.results = RunStudyChecks(run.study, run.settings);
  return run;
}

}  // namespace ovcurve
