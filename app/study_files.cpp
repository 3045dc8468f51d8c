#include "app/study_files.h"

#include <filesystem>

#include "analysis/settings_check.h"
#include "app/bounded_input.h"
#include "app/settings_argument.h"
#include "study/comtrade_config.h"
#include "study/comtrade_record.h"
#include "study/record_csv.h"
#include "study/study_file.h"

namespace ovcurve {
namespace {

// A file the study names, relative to the study file's folder unless it is absolute.
std::string BesideStudy(const std::string& study, const std::string& name) {
  if (!name.empty() && name[0] == '/') return name;
  const std::size_t slash = study.rfind('/');
  return slash == std::string::npos ? name : study.substr(0, slash + 1) + name;
}

std::string Place(const std::string& file, SourcePlace at) {
  return file + ":" + std::to_string(at.line) + ":" + std::to_string(at.column) + ": ";
}

// A COMTRADE configuration's data file: the same name with .dat, in the configuration's case
// (.DAT beside .CFG) when that one is there, else in the other.
std::string DataFileOf(const std::string& cfg) {
  const std::string base = cfg.substr(0, cfg.size() - 4);
  const bool upper = cfg.ends_with(".CFG");
  const std::string first = base + (upper ? ".DAT" : ".dat");
  const std::string second = base + (upper ? ".dat" : ".DAT");
  std::error_code ignored;
  return std::filesystem::exists(first, ignored) || !std::filesystem::exists(second, ignored)
             ? first
             : second;
}

ErrorOr<MeasuredStart> ReadRecordFiles(const std::string& path, const StudyRecord& record) {
  const std::string file = BesideStudy(path, record.file);
  const std::string where = Place(path, record.filePlace) + "record " + record.name + ": ";
  if (record.format == RecordFormat::Csv) {
    const auto text = ReadBoundedInput(file, kMostRecordBytes);
    if (!text) return Failure(where + text.Reason());
    return ParseCsvRecord(*text, file, record.channel);
  }
  const auto cfg = ReadBoundedInput(file, kMostComtradeConfigBytes);
  if (!cfg) return Failure(where + cfg.Reason());
  const std::string datName = DataFileOf(file);
  const auto dat = ReadBoundedInput(datName, kMostRecordBytes);
  if (!dat) return Failure(where + dat.Reason());
  return ParseComtradeRecord(*cfg, file, *dat, datName, record.channel);
}

}  // namespace

ErrorOr<LoadedStudy> LoadStudy(const std::string& path) {
  const auto text = ReadBoundedInput(path, kMostStudyFileBytes);
  if (!text) return Failure(text.Reason());
  auto study = ParseStudy(*text, path);
  if (!study) return Failure(study.Reason());
  for (StudyDevice& d : study->devices) {
    if (!d.pointsFile) continue;
    const std::string table = BesideStudy(path, *d.pointsFile);
    const auto bytes = ReadBoundedInput(table, kMostStudyFileBytes);
    if (!bytes)
      return Failure(Place(path, d.pointsPlace) + "device " + d.name + ": " + bytes.Reason());
    auto curve = ParseCurveTable(*bytes, table);
    if (!curve) return Failure(curve.Reason());
    d.curve = *std::move(curve);
  }
  for (StudyRecord& r : study->records) {
    auto start = ReadRecordFiles(path, r);
    if (!start) return Failure(start.Reason());
    r.start = *std::move(start);
  }
  std::string settingsPath = BesideStudy(path, study->settings);
  const auto bytes = ReadSettingsBytes(settingsPath);
  if (!bytes) return Failure(Place(path, study->settingsPlace) + bytes.Reason());
  const auto settings = DecodeSettingsBytes(settingsPath, *bytes);
  if (!settings) return Failure(Place(path, study->settingsPlace) + settings.Reason());
  if (const std::string unusable = UnusableSettingsReason(*settings); !unusable.empty())
    return Failure(Place(path, study->settingsPlace) + settingsPath + ": " + unusable);
  return LoadedStudy{*std::move(study), *settings};
}

}  // namespace ovcurve
