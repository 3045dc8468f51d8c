#include "app/command_line.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <utility>

namespace ovcurve {
namespace {

// A value refused while CLI11 takes the words, with the whole message; it ends the parse and
// never leaves Parse.
class RefusedValue final : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A subcommand's -h or --help: nothing after it is read.
struct HelpShown {};

// The name of the validator that holds an option's range.
constexpr const char* kRangeName = "range";

// The text an option's callback takes: the one value it was given.
std::string Given(const CLI::results_t& results) { return results.empty() ? "" : results.back(); }

}  // namespace

std::string CommandLine::OptionName(const std::string& word) {
  // Only long options carry "=value"; a file name or a key script never loses its '='.
  const auto equals = word.find('=');
  if (word.rfind("--", 0) == 0 && equals != std::string::npos && equals > 2)
    return word.substr(0, equals);
  return word;
}

CommandLine::CommandLine(const std::string& name, std::string help)
    : app_("", name), help_(std::move(help)) {
  // The help options are declared where their commands want them; CLI11's own would be
  // taken only after every other option.
  app_.set_help_flag();
  // Words no option takes are refused in the program's words (Unknown), in their order.
  app_.allow_extras();
}

CLI::Option* CommandLine::Flag(const std::string& names, bool& into) {
  return app_.add_flag(names, into);
}

CLI::Option* CommandLine::Taking(const std::string& names, Take take) {
  CLI::Option* option = app_.add_option(
      names,
      [take = std::move(take)](const CLI::results_t& results) {
        if (auto taken = take(Given(results)); !taken) throw RefusedValue(taken.Reason());
        return true;
      },
      "", false);
  // Each value is taken as its option comes, so that the first bad one is the one refused.
  return option->trigger_on_parse()->type_size(1);
}

CLI::Option* CommandLine::Value(const std::string& names, const std::string& needs, Take take) {
  CLI::Option* option = Taking(names, std::move(take))->expected(1);
  needs_[option] = needs;
  return option;
}

CLI::Option* CommandLine::OptionalValue(const std::string& names,
                                        bool (*takes)(const std::string& next), Take take) {
  CLI::Option* option = Taking(names, std::move(take))->expected(0, 1);
  takes_[option] = takes;
  return option;
}

CLI::Option* CommandLine::Words(const std::string& name, std::vector<std::string>& into) {
  return app_.add_option(name, into);
}

CLI::Option* CommandLine::HelpFlag() {
  return app_
      .add_flag_callback("-h,--help",
                         [this] {
                           helpAsked_ = true;
                           throw HelpShown{};
                         })
      ->trigger_on_parse();
}

CLI::Validator CommandLine::RangeCheck(const std::string& range,
                                       std::function<ErrorOr<void>(const std::string&)> check) {
  return CLI::Validator(
      [check = std::move(check)](std::string& text) {
        if (auto checked = check(text); !checked) throw RefusedValue(checked.Reason());
        return std::string();
      },
      range, kRangeName);
}

std::string CommandLine::RangeOf(CLI::Option& option) {
  try {
    return option.get_validator(kRangeName)->get_description();
  } catch (const CLI::OptionNotFound&) {
    return {};
  }
}

std::string CommandLine::Unknown(const std::string& word) const {
  return "unknown option " + OptionName(word);
}

ErrorOr<void> CommandLine::Parse(int argc, char** argv) {
  const auto options = app_.get_options();
  const bool takesWords = std::any_of(options.begin(), options.end(),
                                      [](const CLI::Option* o) { return o->get_positional(); });
  // CLI11 would keep an unknown word for the end. The words before the first one are taken
  // first, so that a refusal among them, or a help, comes before it as it comes on the line.
  std::optional<std::string> unknown;
  std::vector<std::string> words;  // CLI11 takes them last first
  for (int i = 1; i < argc && !unknown; ++i) {
    const std::string word = argv[i];
    const std::string name = OptionName(word);
    const bool isOption = word.size() > 1 && word[0] == '-';
    const CLI::Option* option = isOption ? app_.get_option_no_throw(name) : nullptr;
    if (isOption ? !option : !takesWords) {
      unknown = word;
    } else if (!option) {
      words.push_back(word);
    } else if (name.size() < word.size()) {
      if (option->get_items_expected_max() == 0) return Failure(name + " takes no value");
      words.push_back(word);
      // CLI11 would read "--name=" as "--name" alone, taking the next word as the value.
      if (word.size() == name.size() + 1) {
        words.back() = name;
        words.emplace_back();
      }
    } else {
      words.push_back(word);
      const auto takes = takes_.find(option);
      const bool optional = takes != takes_.end();
      if (i + 1 < argc && (!optional || takes->second(argv[i + 1]))) {
        // The value is the next word, whatever it looks like.
        if (option->get_items_expected_max() > 0) words.push_back(argv[++i]);
      } else if (optional) {
        // An optional value that is not there is given as the empty one, which CLI11 takes
        // where it would have taken the next word.
        words.emplace_back();
      }
    }
  }
  std::reverse(words.begin(), words.end());
  try {
    app_.parse(words);
  } catch (const RefusedValue& refused) {
    return Failure(refused.what());
  } catch (const HelpShown&) {
    return {};
  } catch (const CLI::ArgumentMismatch&) {
    // Only an option at the end of the line goes without its value.
    const std::string last = OptionName(argv[argc - 1]);
    const auto needs = needs_.find(app_.get_option_no_throw(last));
    return Failure(last + " needs " + (needs == needs_.end() ? "a value" : needs->second));
  } catch (const CLI::ParseError& error) {
    return Failure(error.what());
  }
  if (unknown) return Failure(Unknown(*unknown));
  if (const auto left = app_.remaining(); !left.empty()) return Failure(Unknown(left.front()));
  return Check();
}

}  // namespace ovcurve
