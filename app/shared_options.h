#pragma once
// The options several subcommands take, declared alike wherever they are taken.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/command_line.h"
#include "model/settings_table.h"

namespace ovcurve {

// Takes a value as it is given, into `into`.
CommandLine::Take Kept(std::string& into);

// Takes a file name, refusing the empty one with the reason, which names `option`.
CommandLine::Take KeptFileName(const std::string& option, std::string& into);

// -o, --output FILE (- for the standard output); `needs` ends the message for a missing name,
// and an empty one is refused.
CLI::Option* OutputOption(CommandLine& line, std::string& into, const std::string& needs);

// The -o of a command that writes pages: a .pdf or .png name, or - for the PDF on the standard
// output; the reason for any other.
ErrorOr<void> CheckPagesOutput(const std::string& out);

// --printer-timeout SECONDS, 0 to kLongestPrinterTimeout: how long a printer may keep the
// program waiting (0: as long as it takes).
CLI::Option* PrinterTimeoutOption(CommandLine& line, double& into);

// --dpi N: the resolution of PNG pages, 10 to 1200.
CLI::Option* DpiOption(CommandLine& line, double& into);

// A figure of the print dialog (--scale, --fla), taken as the dialog's field would hold it
// and in its range: hundredths for `keep`.
CLI::Option* PrintFieldOption(CommandLine& line, const std::string& name, const PrintField& field,
                              const std::string& needs, std::function<void(std::int32_t)> keep);

// --fla AMPS of the commands that work out trip times: the motor's full load amps, 0.01 to
// 100000 with at most two decimals (a large low-voltage motor draws thousands of amperes).
// The printouts' own field keeps its range.
CLI::Option* MotorAmpsOption(CommandLine& line, std::function<void(double)> keep);

// The words, `between` each and `last` before the last one: "text, csv or json".
std::string Listed(const std::vector<std::string>& words, const char* between, const char* last);

// An option that takes one of a few words, each standing for a value.
template <class T>
CLI::Option* WordOption(CommandLine& line, const std::string& name,
                        std::vector<std::pair<std::string, T>> words, T& into) {
  std::vector<std::string> listed;
  for (const auto& word : words) listed.push_back(word.first);
  const std::string refusal = name + " takes " + Listed(listed, ", ", " or ") + ", not ";
  return line.Ranged(
      name, "a value", Listed(listed, "|", "|"),
      [refusal, words = std::move(words)](const std::string& text) -> ErrorOr<T> {
        for (const auto& [word, value] : words)
          if (text == word) return value;
        return Failure(refusal + text);
      },
      [&into](T value) { into = std::move(value); });
}

}  // namespace ovcurve
