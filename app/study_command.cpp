#include "app/study_command.h"

#include <string>
#include <vector>

#include "app/bounded_input.h"
#include "app/settings_argument.h"
#include "app/shared_options.h"
#include "app/whole_file.h"
#include "study/study_checks.h"
#include "study/study_file.h"
#include "study/study_inputs.h"

namespace ovcurve {
namespace {

const char kStudyUsage[] =
    "usage: ovcurve study STUDY.toml [--format text|json]\n"
    "  The motor study's checks (docs/study.md): start, inrush, stall, thermal-limit, and\n"
    "  each upstream and protected device, each with its verdict (pass, fail, skipped), its\n"
    "  margin and the current where the margin is smallest; as a table, or json for\n"
    "  scripts. Exit status 0 when every check passes, 3 when a check fails, 1 when a file\n"
    "  cannot be read or used, 64 for a bad command line.\n";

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
    const auto run = RunStudyText(
        *text, path,
        [](const std::string& table) { return ReadBoundedInput(table, kMostStudyFileBytes); },
        [](std::string& settings) { return ReadSettingsBytes(settings); });
    if (!run) return Failure(run.Reason());
    const auto& [study, settings, results] = *run;
    const std::string out =
        format_ == "json" ? StudyJson(study, results) : StudyTable(study, results);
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
