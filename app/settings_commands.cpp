#include "app/settings_commands.h"

#include <strings.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "analysis/settings_listing.h"
#include "app/console_text.h"
#include "app/settings_argument.h"
#include "app/shared_options.h"
#include "app/whole_file.h"
#include "model/setting_entry.h"
#include "model/settings_table.h"
#include "settings_file/settings_record.h"

namespace ovcurve {
namespace {

const char kShowUsage[] =
    "usage: ovcurve show SETTINGS.OV1 [--format text|json]\n"
    "  The twelve settings of the file as the main screen shows them, each with its label,\n"
    "  its unit and its key for `ovcurve set`; json gives one object of key to value, in the\n"
    "  screen's order. The warnings the screen would give of two currents in the unexpected\n"
    "  order go to the standard error. Exit status 0, 1 when the file cannot be read, 64 for\n"
    "  a bad command line.\n";

const char kSetUsage[] =
    "usage: ovcurve set SETTINGS.OV1 KEY=VALUE ... [--accept-warnings]\n"
    "  Writes the values into the settings file (a new file starts from the start-up values\n"
    "  and gains .OV1 when its name has none), each as the screen takes it: currents in whole\n"
    "  percent of FLA, delays in cycles or seconds, the frequency 60 or 50, in the screen's\n"
    "  ranges. A value the screen would store only after its warning is confirmed needs\n"
    "  --accept-warnings. The keys are those `ovcurve show` lists: ioc, ioc_delay, lrc, utc,\n"
    "  stall_time, frequency, jam, jam_start_delay, jam_run_delay, underload,\n"
    "  underload_start_delay, underload_run_delay. The file is written whole or not at all.\n"
    "  Exit status 0, 1 when the file cannot be read or written or a value is refused, 64 for\n"
    "  a bad command line.\n";

class ShowCommand final : public Subcommand {
 public:
  ShowCommand() : Subcommand("show", kShowUsage) {
    Words("SETTINGS.OV1", files_);
    WordOption(*this, "--format", {{"text", std::string("text")}, {"json", std::string("json")}},
               format_);
    HelpFlag();
  }

  ErrorOr<int> Run() const override {
    std::string path = files_[0];
    const auto bytes = ReadSettingsBytes(path);
    if (!bytes) return Failure(bytes.Reason());
    const auto settings = DecodeSettingsBytes(path, *bytes);
    if (!settings) return Failure(settings.Reason());
    for (const std::string& warning : SettingsWarnings(*settings, path, EverySettingRow()))
      Tell(warning);
    const std::string text =
        format_ == "json" ? SettingsJson(*settings) : ShownReport(SettingsTable(*settings, path));
    if (auto written = WriteOutput("-", text); !written) return Failure(written.Reason());
    return 0;
  }

 private:
  ErrorOr<void> Check() override {
    if (files_.size() != 1)
      return Failure(files_.empty() ? "no settings file" : "more than one settings file");
    return {};
  }

  std::vector<std::string> files_;
  std::string format_ = "text";
};

// Whether anything stands at the path (a file, a folder, a dangling link).
bool SomethingAt(const std::string& path) {
  std::error_code e;
  return std::filesystem::symlink_status(path, e).type() != std::filesystem::file_type::not_found;
}

// The name on the disk of the file read as `path`: L finds a name copied in lower case too,
// and set replaces that file rather than writing another beside it.
std::string NameOnDisk(const std::string& path) {
  if (SomethingAt(path)) return path;
  const std::size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
  const std::string name = path.substr(folder.size());
  std::error_code e;
  for (std::filesystem::directory_iterator it(folder.empty() ? "." : folder, e), end;
       !e && it != end; it.increment(e))
    if (const std::string found = it->path().filename().string();
        ::strcasecmp(found.c_str(), name.c_str()) == 0)
      return folder + found;
  return path;
}

// A new settings file's name: NAME.OV1 for a NAME without an extension, as the program
// names the files it saves.
std::string NewFileName(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  const std::string name = path.substr(slash == std::string::npos ? 0 : slash + 1);
  return name.find('.') == std::string::npos ? path + ".OV1" : path;
}

class SetCommand final : public Subcommand {
 public:
  SetCommand() : Subcommand("set", kSetUsage) {
    Words("SETTINGS.OV1 KEY=VALUE", words_);
    Flag("--accept-warnings", acceptWarnings_);
    HelpFlag();
  }

  ErrorOr<int> Run() const override {
    constexpr const char* kNothing = "; nothing was written";
    std::string path = words_[0];
    ProtectionSettings settings;
    if (auto bytes = ReadSettingsBytes(path); bytes) {
      auto loaded = DecodeSettingsBytes(path, *bytes);
      if (!loaded) return Failure(loaded.Reason() + kNothing);
      settings = *std::move(loaded);
      path = NameOnDisk(path);
    } else if (SomethingAt(path) || SomethingAt(NewFileName(path))) {
      return Failure(bytes.Reason() + kNothing);
    } else {
      SetDefaultSettings(settings);
      path = NewFileName(path);
    }
    for (const auto& [row, value] : entries_)
      if (auto entered = EnterSetting(settings, *row, value); !entered)
        return Failure(path + ": " + entered.Reason() + kNothing);
    // Each value is checked against the others as they will stand in the file, whatever
    // the order the words gave them in.
    std::vector<const SettingRow*> given;
    for (const auto& entry : entries_) given.push_back(entry.first);
    const auto warnings = SettingsWarnings(settings, path, given);
    if (!warnings.empty() && !acceptWarnings_) {
      std::string why;
      for (const auto& warning : warnings) why += (why.empty() ? "" : "\novcurve: ") + warning;
      return Failure(why + "; the screen stores it only when confirmed: --accept-warnings does" +
                     kNothing);
    }
    for (const auto& warning : warnings) Tell(warning + " (accepted)");
    if (auto written = WriteOutput(path, EncodeSettingsFile(settings)); !written)
      return Failure(written.Reason());
    return 0;
  }

 private:
  ErrorOr<void> Check() override {
    if (words_.empty()) return Failure("no settings file");
    if (words_[0] == "-") return Failure("set writes a settings file, not the standard output");
    if (words_.size() == 1) return Failure("no KEY=VALUE to set");
    entries_.clear();
    for (std::size_t i = 1; i < words_.size(); ++i) {
      const std::string& word = words_[i];
      const auto equals = word.find('=');
      const SettingRow* row =
          equals == std::string::npos ? nullptr : SettingForName(word.substr(0, equals));
      if (!row)
        return Failure(word + " is not KEY=VALUE with a key of the settings (ovcurve show " +
                       "lists them)");
      for (const auto& entry : entries_)
        if (entry.first == row) return Failure(std::string(row->name) + " is given twice");
      entries_.emplace_back(row, word.substr(equals + 1));
    }
    return {};
  }

  std::vector<std::string> words_;
  std::vector<std::pair<const SettingRow*, std::string>> entries_;
  bool acceptWarnings_ = false;
};

}  // namespace

std::unique_ptr<Subcommand> MakeShowCommand() { return std::make_unique<ShowCommand>(); }
std::unique_ptr<Subcommand> MakeSetCommand() { return std::make_unique<SetCommand>(); }

}  // namespace ovcurve
