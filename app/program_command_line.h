#pragma once
// The program's own command line: the options of a run with the screens.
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
  ErrorOr<void> Check() override;

  Options options_;
};

// The options of argv, or why they are not a command line of the program.
ErrorOr<Options> ParseOptions(int argc, char** argv);

}  // namespace ovcurve
