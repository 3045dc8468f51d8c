#pragma once
// Walks a command line's words for the program and its subcommands alike, so that every
// option may be written "--name value" or "--name=value".
#include <optional>
#include <string>

namespace ovcurve {

class ArgumentCursor {
 public:
  // argv[0] (the program or the subcommand's name) is not one of the words.
  ArgumentCursor(int argc, char** argv) : argc_(argc), argv_(argv) {}

  // Moves to the next word; false after the last one.
  bool Next();
  // The word, or an option's name without its "=value".
  const std::string& Word() const { return word_; }
  // A word starting with '-' other than "-" itself (standard input or output).
  bool IsOption() const { return word_.size() > 1 && word_[0] == '-'; }
  // The option's value: the text after '=' or the next word. Nothing at the end of the line.
  std::optional<std::string> Value();
  // The value only when one is attached or the next word is not an option, for options whose
  // value may be left out.
  std::optional<std::string> OptionalValue(bool (*takes)(const std::string& next));
  // "--flag=value" for an option that takes none.
  bool HasUnusedValue() const { return attached_.has_value(); }

 private:
  int argc_;
  char** argv_;
  int at_ = 0;
  std::string word_;
  std::optional<std::string> attached_;
};

}  // namespace ovcurve
