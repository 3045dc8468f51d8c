#include "app/study_command.h"

#include <string>
#include <vector>

#include "analysis/settings_check.h"
#include "app/bounded_input.h"
#include "app/console_text.h"
#include "app/settings_argument.h"
#include "app/shared_options.h"
#include "app/whole_file.h"
#include "study/study_checks.h"
#include "study/study_file.h"

namespace ovcurve {
namespace {

const char kStudyUsage[] =
    "usage: ovcurve study STUDY.toml [--format text|json]\n"
    "  The motor study's checks (docs/study.md): start, inrush, stall, thermal-limit, and\n"
    "  each upstream and protected device, each with its verdict (pass, fail, skipped), its\n"
    "  margin and the current where the margin is smallest; as a table, or json for\n"
    "  scripts. Exit status 0 when every check passes, 3 when a check fails, 1 when a file\n"
    "  cannot be read or used, 64 for a bad command line.\n";

// A file the study names, relative to the study file's folder unless it is absolute.
std::string BesideStudy(const std::string& study, const std::string& name) {
  if (!name.empty() && name[0] == '/') return name;
  const std::size_t slash = study.rfind('/');
  return slash == std::string::npos ? name : study.substr(0, slash + 1) + name;
}

std::string Place(const std::string& file, SourcePlace at) {
  return file + ":" + std::to_string(at.line) + ":" + std::to_string(at.column) + ": ";
}

class StudyCommand final : public Subcommand {
 public:
  StudyCommand() : Subcommand("study", kStudyUsage) {
    Words("STUDY.toml", files_);
    WordOption(*this, "--format", {{"text", std::string("text")}, {"json", std::string("json")}},
               format_);
    HelpFlag();
  }

  ErrorOr<int> Run() const override {
    const std::string& path = files_[0];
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
    std::string settingsPath = BesideStudy(path, study->settings);
    const auto bytes = ReadSettingsBytes(settingsPath);
    if (!bytes) return Failure(Place(path, study->settingsPlace) + bytes.Reason());
    const auto settings = DecodeSettingsBytes(settingsPath, *bytes);
    if (!settings) return Failure(Place(path, study->settingsPlace) + settings.Reason());
    if (const std::string unusable = UnusableSettingsReason(*settings); !unusable.empty())
      return Failure(Place(path, study->settingsPlace) + settingsPath + ": " + unusable);
    const auto results = RunStudyChecks(*study, *settings);
    const std::string out =
        format_ == "json" ? StudyJson(*study, results) : ShownReport(StudyTable(*study, results));
    if (auto written = WriteOutput("-", out); !written) return Failure(written.Reason());
    return AllPassed(results) ? 0 : kStudyFailedStatus;
  }

 private:
  ErrorOr<void> Check() override {
    if (files_.size() != 1)
      return Failure(files_.empty() ? "no study file" : "more than one study file");
    return {};
  }

  std::vector<std::string> files_;
  std::string format_ = "text";
};

}  // namespace

std::unique_ptr<Subcommand> MakeStudyCommand() { return std::make_unique<StudyCommand>(); }

}  // namespace ovcurve
