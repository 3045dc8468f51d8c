#include "app/study_command.h"

#include <string>
#include <vector>

#include "app/shared_options.h"
#include "app/study_files.h"
#include "app/whole_file.h"
#include "study/study_checks.h"

namespace ovcurve {
namespace {

const char kStudyUsage[] =
    "usage: ovcurve study STUDY.toml [--format text|json]\n"
    "  The motor study's checks (docs/study.md): start, inrush, stall, thermal-limit, each\n"
    "  upstream and protected device, and each measured start (record), each with its\n"
    "  verdict (pass, fail, skipped), its margin and the current where the margin is\n"
    "  smallest; as a table, or json for scripts. Exit status 0 when every check passes, 3\n"
    "  when a check fails, 1 when a file cannot be read or used, 64 for a bad command line.\n";

class StudyCommand final : public Subcommand {
 public:
  StudyCommand() : Subcommand("study", kStudyUsage) {
    Words("STUDY.toml", files_);
    WordOption(*this, "--format", {{"text", std::string("text")}, {"json", std::string("json")}},
               format_);
    HelpFlag();
  }

  ErrorOr<int> Run() const override {
    const auto loaded = LoadStudy(files_[0]);
    if (!loaded) return Failure(loaded.Reason());
    const Study& study = loaded->study;
    const auto results = RunStudyChecks(study, loaded->settings);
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
