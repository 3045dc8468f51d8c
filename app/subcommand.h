#pragma once
// The subcommands, each run by `ovcurve NAME ...`: a command line of its own and what it does
// with it.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/command_line.h"
#include "errors/error_or.h"

namespace ovcurve {

class Subcommand : public CommandLine {
 public:
  using CommandLine::CommandLine;
  // Does what the command line asked: the exit status, or why it could not be done, which
  // ends the run with TroubleStatus().
  virtual ErrorOr<int> Run() const = 0;
  virtual int TroubleStatus() const { return 1; }
};

bool IsSubcommand(std::string_view word);
// The subcommand of that name, its options not yet given; nothing for any other word.
std::unique_ptr<Subcommand> MakeSubcommand(std::string_view name);
// Each of them, in the order the program's help lists them.
std::vector<std::unique_ptr<Subcommand>> AllSubcommands();

}  // namespace ovcurve
