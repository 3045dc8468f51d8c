#include "app/study_command.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "app/console_text.h"
#include "app/shared_options.h"
#include "app/sheet_output.h"
#include "app/study_files.h"
#include "app/whole_file.h"
#include "study/sheet/study_sheet.h"
#include "study/study_checks.h"

namespace ovcurve {
namespace {

const char kStudyUsage[] =
    "usage: ovcurve study STUDY.toml [--format text|json] [-o SHEET.pdf|.svg|.png]\n"
    "                    [--paper letter|a4]\n"
    "  The motor study's checks (docs/study.md): start, inrush, stall, thermal-limit, each\n"
    "  upstream and protected device, and each measured start (record), each with its\n"
    "  verdict (pass, fail, skipped), its margin and the current where the margin is\n"
    "  smallest; as a table, or json for scripts. -o (or --output) also draws the study\n"
    "  sheet: the relay's curve and every overlay on one true-scale log-log page in amperes,\n"
    "  with the legend, the checks and their verdicts (- for the PDF on the standard output,\n"
    "  instead of the checks); --paper letter (the default) or a4. The sheet is dated by\n"
    "  SOURCE_DATE_EPOCH, else by the study file's modification time. Exit status 0 when\n"
    "  every check passes, 3 when a check fails (the sheet is written either way), 1 when a\n"
    "  file cannot be read or used or the sheet cannot be written, 64 for a bad command line.\n";

// The sheet's date: SOURCE_DATE_EPOCH (seconds since 1970) when it is set, so that a build or
// a script gets the same bytes again, else the study file's modification time, so that the
// same study gives the same sheet whenever it is drawn; UTC, as YYYY-MM-DD.
std::string SheetDate(const std::string& studyPath) {
  std::time_t when = 0;
  bool known = false;
  if (const char* epoch = std::getenv("SOURCE_DATE_EPOCH"); epoch && *epoch) {
    char* end = nullptr;
    errno = 0;
    const long long seconds = std::strtoll(epoch, &end, 10);
    if (*end == '\0' && errno == 0 && seconds >= 0) {
      when = static_cast<std::time_t>(seconds);
      known = true;
    }
  }
  struct stat st {};
  if (!known && ::stat(studyPath.c_str(), &st) == 0) {
    when = st.st_mtime;
    known = true;
  }
  std::tm utc{};
  if (!known || !::gmtime_r(&when, &utc)) return "unknown";
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d", &utc);
  return text;
}

class StudyCommand final : public Subcommand {
 public:
  StudyCommand() : Subcommand("study", kStudyUsage) {
    Words("STUDY.toml", files_);
    WordOption(*this, "--format", {{"text", std::string("text")}, {"json", std::string("json")}},
               format_);
    outOption_ = OutputOption(*this, out_, "a file name");
    WordOption(*this, "--paper", {{"letter", Paper::Letter}, {"a4", Paper::A4}}, paper_);
    HelpFlag();
  }

  ErrorOr<int> Run() const override {
    const std::string& path = files_[0];
    const auto run = RunStudyFile(path);
    if (!run) return Failure(run.Reason());
    const auto& [study, settings, results] = *run;
    if (!out_.empty()) {
      const StudySheet sheet{study,          settings,        results, path,
                             study.settings, SheetDate(path), paper_};
      const auto format = out_ == "-" ? SheetFormat::Pdf : *SheetFormatFor(out_);
      if (auto written = WriteSheetOutput(StudySheetPage(sheet), format, out_, "the study sheet");
          !written)
        return Failure(written.Reason());
    }
    if (out_ != "-") {
      const std::string out =
          format_ == "json" ? StudyJson(study, results) : ShownReport(StudyTable(study, results));
      if (auto written = WriteOutput("-", out); !written) return Failure(written.Reason());
    }
    return AllPassed(results) ? 0 : kStudyFailedStatus;
  }

 private:
  ErrorOr<void> Check() override {
    if (files_.size() != 1)
      return Failure(files_.empty() ? "no study file" : "more than one study file");
    if (outOption_->count() == 0) return {};
    if (out_.empty()) return Failure("no sheet file (-o SHEET.pdf, .svg or .png)");
    if (out_ != "-" && !SheetFormatFor(out_))
      return Failure("the sheet's name must end in .pdf, .svg or .png: " + out_);
    return {};
  }

  std::vector<std::string> files_;
  std::string format_ = "text";
  std::string out_;
  CLI::Option* outOption_ = nullptr;
  Paper paper_ = Paper::Letter;
};

}  // namespace

std::unique_ptr<Subcommand> MakeStudyCommand() { return std::make_unique<StudyCommand>(); }

}  // namespace ovcurve
