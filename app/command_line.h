#pragma once
// One command line's table of options, declared once with CLI11: the program's and each
// subcommand's. The table parses the words, and the tests read it to check that the help
// texts, the manual and the README name every option it knows.
//
// Every option may be written "--name value" or "--name=value"; each is taken as it comes,
// so the first bad word is the one refused, and a refusal is a bad command line (status 64)
// in the program's own words. A value-less option given "=value" is refused; "--name=" gives
// the empty value.
#include <CLI/CLI.hpp>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "errors/error_or.h"

namespace ovcurve {

class CommandLine {
 public:
  // `name` is the subcommand's (or the program's); `help` the text --help shows.
  CommandLine(const std::string& name, std::string help);
  virtual ~CommandLine() = default;
  CommandLine(const CommandLine&) = delete;
  CommandLine& operator=(const CommandLine&) = delete;

  // Takes the words after argv[0] into the options' values; the reason when they are not a
  // command line this table takes.
  ErrorOr<void> Parse(int argc, char** argv);

  const CLI::App& Table() const { return app_; }
  CLI::App& Table() { return app_; }
  const std::string& Help() const { return help_; }
  // A subcommand's -h or --help came before anything it refused: the rest is not read.
  bool HelpAsked() const { return helpAsked_; }

  // The range of an option's value or the words it takes, as the manual gives them ("10 to
  // 1200", "escp|pcl"): the description of the validator that checks it. Empty for none.
  static std::string RangeOf(CLI::Option& option);

  // The declarations of the options, each made once.
  // How an option takes its value as typed: keeps it, or refuses it with the whole message.
  using Take = std::function<ErrorOr<void>(const std::string& text)>;

  CLI::Option* Flag(const std::string& names, bool& into);
  // An option with a value; `needs` ends the message for a missing one ("-o needs a file name").
  CLI::Option* Value(const std::string& names, const std::string& needs, Take take);
  // An option whose value may be left out: the next word is its value when `takes` says so
  // (never a word that starts with '-'); `take` gets "" without one.
  CLI::Option* OptionalValue(const std::string& names, bool (*takes)(const std::string& next),
                             Take take);
  // An option whose value is checked against `range` (the values it takes, as the manual
  // gives them) by `parse`, which gives what `keep` keeps or the reason it refuses.
  template <class Parse, class Keep>
  CLI::Option* Ranged(const std::string& names, const std::string& needs, const std::string& range,
                      Parse parse, Keep keep) {
    CLI::Option* option = Value(names, needs, [parse, keep](const std::string& text) {
      auto parsed = parse(text);
      if (!parsed) return ErrorOr<void>(Failure(parsed.Reason()));
      keep(*std::move(parsed));
      return ErrorOr<void>();
    });
    option->check(RangeCheck(range, [parse](const std::string& text) -> ErrorOr<void> {
      if (auto parsed = parse(text); !parsed) return Failure(parsed.Reason());
      return {};
    }));
    return option;
  }
  // The words that are not options, in order.
  CLI::Option* Words(const std::string& name, std::vector<std::string>& into);
  // -h, --help: a subcommand's help, shown instead of anything after it.
  CLI::Option* HelpFlag();

 protected:
  // The words no option took, the first of them: an unknown option or word.
  virtual std::string Unknown(const std::string& word) const;
  // The option a word names: "--name" of "--name=value", or the word itself.
  static std::string OptionName(const std::string& word);
  // After every word was taken: what the options ask of each other.
  virtual ErrorOr<void> Check() { return {}; }

 private:
  // An option whose value `take` takes as it comes.
  CLI::Option* Taking(const std::string& names, Take take);
  static CLI::Validator RangeCheck(const std::string& range,
                                   std::function<ErrorOr<void>(const std::string&)> check);

  CLI::App app_;
  std::string help_;
  bool helpAsked_ = false;
  std::map<const CLI::Option*, std::string> needs_;
  std::map<const CLI::Option*, bool (*)(const std::string&)> takes_;
};

}  // namespace ovcurve
