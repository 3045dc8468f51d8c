#pragma once
// The program's own command line: the options of a run with the screens.
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/options.h"
#include "errors/error_or.h"

namespace ovcurve {

class ProgramCommandLine final : public CommandLine {
 public:
  ProgramCommandLine();
  const Options& Given() const { return options_; }

 private:
  std::string Unknown(const std::string& word) const override;
  // Whether a word that is not an option names a settings file (ends in .OV1, in any case).
  static bool NamesSettingsFile(const std::string& word);
  ErrorOr<void> Check() override;

  Options options_;
  std::vector<std::string> files_;
};

// The options of argv, or why they are not a command line of the program.
ErrorOr<Options> ParseOptions(int argc, char** argv);

}  // namespace ovcurve
