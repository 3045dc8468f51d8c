#include "app/program_command_line.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>
#include <utility>

#include "app/shared_options.h"
#include "app/subcommand.h"

namespace ovcurve {

ProgramCommandLine::ProgramCommandLine() : CommandLine("ovcurve", kUsage) {
  Options& o = options_;
  Flag("--headless", o.headless);
  Value("--keys", "a value", [&o](const std::string& text) -> ErrorOr<void> {
    o.keys = text;
    o.keysGiven = true;
    return {};
  });
  Value("--keys-file", "a value", [&o](const std::string& text) -> ErrorOr<void> {
    if (text.empty()) return Failure("--keys-file needs a file name, or - for the standard input");
    o.keysFile = text;
    return {};
  });
  Value("--screenshot", "a value", KeptFileName("--screenshot", o.screenshot));
  Value("--screen-text", "a value", KeptFileName("--screen-text", o.screenText));
  Value("--events", "a value", KeptFileName("--events", o.events));
  Value("--printer", "a value", [&o](const std::string& text) -> ErrorOr<void> {
    if (text.empty()) return Failure("--printer needs a destination");
    o.printer = text;
    return {};
  });
  Flag("--pdf", o.keepPdf);
  PrinterTimeoutOption(*this, o.printerTimeoutSeconds);
  Ranged(
      "--clock", "a value", "HH:MM:SS",
      [](const std::string& text) -> ErrorOr<double> {
        if (auto seconds = ParseClock(text)) return *seconds;
        return Failure("--clock wants HH:MM:SS, not '" + text + "'");
      },
      [&o](double seconds) {
        o.clockSeconds = seconds;
        o.clockGiven = true;
      });
  // "--help render": the subcommand's own help.
  OptionalValue(
      "-h,--help", [](const std::string& next) { return IsSubcommand(next); },
      [&o](const std::string& subcommand) -> ErrorOr<void> {
        o.help = true;
        o.helpFor = subcommand;
        return {};
      });
  Flag("--version", o.version);
  Words("SETTINGS.OV1", files_);
}

bool ProgramCommandLine::NamesSettingsFile(const std::string& word) {
  constexpr std::string_view kExtension = ".ov1";
  if (word.size() <= kExtension.size()) return false;
  const std::string_view end = std::string_view(word).substr(word.size() - kExtension.size());
  return std::equal(
      end.begin(), end.end(), kExtension.begin(), kExtension.end(),
      [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

std::string ProgramCommandLine::Unknown(const std::string& word) const {
  if (IsSubcommand(word)) return "'" + word + "' must come first: ovcurve " + word + " ...";
  return "unknown option '" + OptionName(word) + "'";
}

ErrorOr<void> ProgramCommandLine::Check() {
  Options& o = options_;
  // A word that is not an option can only be a settings file to open.
  for (const std::string& word : files_)
    if (!NamesSettingsFile(word)) return Failure(Unknown(word));
  if (files_.size() > 1)
    return Failure("give one settings file to open, not " + std::to_string(files_.size()));
  if (!files_.empty()) o.settingsFile = files_[0];
  if (o.keysGiven && !o.keysFile.empty())
    return Failure("--keys and --keys-file both give the keys; give one of them");
  if (o.headless || o.help || o.version) return {};
  // Without --headless the keys come from the keyboard and the clock is the real one.
  for (const auto& [given, name] :
       {std::pair{o.keysGiven, "--keys"}, std::pair{!o.keysFile.empty(), "--keys-file"},
        std::pair{o.clockGiven, "--clock"}}) {
    if (given) return Failure(std::string(name) + " is for scripted runs: add --headless");
  }
  return {};
}

ErrorOr<Options> ParseOptions(int argc, char** argv) {
  ProgramCommandLine line;
  if (auto parsed = line.Parse(argc, argv); !parsed) return Failure(parsed.Reason());
  return line.Given();
}

}  // namespace ovcurve
