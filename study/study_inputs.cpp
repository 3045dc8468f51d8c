#include "study/study_inputs.h"

#include "analysis/settings_check.h"
#include "settings_file/settings_record.h"
#include "study/comtrade_config.h"
#include "study/comtrade_record.h"
#include "study/record_csv.h"
#include "study/study_file.h"

namespace ovcurve {
namespace {

std::string Place(const std::string& file, SourcePlace at) {
  return file + ":" + std::to_string(at.line) + ":" + std::to_string(at.column) + ": ";
}

// A COMTRADE configuration's data file: the same name with .dat, in the configuration's case
// (.DAT beside .CFG) when that one can be read, else in the other.
ErrorOr<std::string> ReadDataFile(const std::string& cfg, const TableReader& read,
                                  std::string& name) {
  const std::string base = cfg.substr(0, cfg.size() - 4);
  const bool upper = cfg.ends_with(".CFG");
  name = base + (upper ? ".DAT" : ".dat");
  auto first = read(name);
  if (first) return first;
  const std::string other = base + (upper ? ".dat" : ".DAT");
  if (auto second = read(other)) {
    name = other;
    return second;
  }
  return first;
}

ErrorOr<MeasuredStart> ReadRecordFiles(const std::string& path, const StudyRecord& record,
                                       const TableReader& read) {
  const std::string file = BesideStudy(path, record.file);
  const std::string where = Place(path, record.filePlace) + "record " + record.name + ": ";
  const auto text = read(file);
  if (!text) return Failure(where + text.Reason());
  if (record.format == RecordFormat::Csv) return ParseCsvRecord(*text, file, record.channel);
  std::string datName;
  const auto dat = ReadDataFile(file, read, datName);
  if (!dat) return Failure(where + dat.Reason());
  return ParseComtradeRecord(*text, file, *dat, datName, record.channel);
}

}  // namespace

std::string BesideStudy(const std::string& study, const std::string& name) {
  if (!name.empty() && name[0] == '/') return name;
  const std::size_t slash = study.rfind('/');
  return slash == std::string::npos ? name : study.substr(0, slash + 1) + name;
}

ErrorOr<StudyRun> RunStudyText(const std::string& text, const std::string& path,
                               const TableReader& readTable, const TableReader& readRecord,
                               const SettingsReader& readSettings) {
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
  for (StudyRecord& r : study->records) {
    auto start = ReadRecordFiles(path, r, readRecord);
    if (!start) return Failure(start.Reason());
    r.start = *std::move(start);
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
