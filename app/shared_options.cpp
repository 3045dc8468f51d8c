#include "app/shared_options.h"

#include <cstdlib>

#include "analysis/relay_test.h"
#include "app/options.h"
#include "model/print_field_text.h"
#include "render/render_output.h"

namespace ovcurve {

CommandLine::Take Kept(std::string& into) {
  return [&into](const std::string& text) -> ErrorOr<void> {
    into = text;
    return {};
  };
}

CommandLine::Take KeptFileName(const std::string& option, std::string& into) {
  return [option, &into](const std::string& text) -> ErrorOr<void> {
    // An empty name is no file: taken for the standard output or for no output at all, it
    // would hide a script's unset variable.
    if (text.empty()) return Failure(option + " needs a file name, not an empty one");
    into = text;
    return {};
  };
}

CLI::Option* OutputOption(CommandLine& line, std::string& into, const std::string& needs) {
  return line.Value("-o,--output", needs, KeptFileName("-o", into));
}

ErrorOr<void> CheckPagesOutput(const std::string& out) {
  if (out.empty()) return Failure("no output file (-o OUT.pdf or -o OUT.png)");
  // The standard output gets the PDF, the one format that needs no name.
  if (out != "-" && OutputFormatFor(out) == OutputFormat::Unknown)
    return Failure("the output name must end in .pdf or .png: " + out);
  return {};
}

CLI::Option* PrinterTimeoutOption(CommandLine& line, double& into) {
  return line.Ranged(
      "--printer-timeout", "a value", "0 to " + std::to_string(kLongestPrinterTimeout),
      [](const std::string& text) -> ErrorOr<double> {
        if (auto seconds = ParseTimeout(text)) return *seconds;
        return Failure("--printer-timeout wants seconds, 0 to " +
                       std::to_string(kLongestPrinterTimeout) + ", not '" + text + "'");
      },
      [&into](double seconds) { into = seconds; });
}

CLI::Option* DpiOption(CommandLine& line, double& into) {
  constexpr int kLeast = 10, kMost = 1200;
  const std::string range = std::to_string(kLeast) + " to " + std::to_string(kMost);
  return line.Ranged(
      "--dpi", "a number", range,
      [range](const std::string& text) -> ErrorOr<double> {
        char* end = nullptr;
        const double v = std::strtod(text.c_str(), &end);
        if (end == text.c_str() || *end != '\0' || !(v >= kLeast && v <= kMost))
          return Failure("--dpi takes " + range + ", not " + text);
        return v;
      },
      [&into](double dpi) { into = dpi; });
}

CLI::Option* PrintFieldOption(CommandLine& line, const std::string& name, const PrintField& field,
                              const std::string& needs, std::function<void(std::int32_t)> keep) {
  return line.Ranged(
      name, needs, RangeText(field),
      [name, &field](const std::string& text) -> ErrorOr<std::int32_t> {
        auto hundredths = ParsePrintField(field, text);
        if (!hundredths) return Failure(name + " " + hundredths.Reason() + ", not " + text);
        return hundredths;
      },
      std::move(keep));
}

CLI::Option* MotorAmpsOption(CommandLine& line, std::function<void(double)> keep) {
  return line.Ranged(
      "--fla", "a value", kMotorAmpsRange,
      [](const std::string& text) -> ErrorOr<double> {
        const auto refused = Failure(std::string("--fla takes amperes from ") + kMotorAmpsRange +
                                     " with at most two decimals, not " + text);
        const auto amps = ParseMotorAmps(text);
        if (!amps) return refused;
        return *amps;
      },
      std::move(keep));
}

std::string Listed(const std::vector<std::string>& words, const char* between, const char* last) {
  std::string text;
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (i > 0) text += i + 1 == words.size() ? last : between;
    text += words[i];
  }
  return text;
}

}  // namespace ovcurve
