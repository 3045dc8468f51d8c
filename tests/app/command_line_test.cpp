// How the option tables take a command line: the words in their order, so that the first bad
// one is the one refused; "=value" and "=" spellings; values that look like options; the
// optional values of --cups and --help; and the same answer from every subcommand for the
// same scale or full load amps.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/program_command_line.h"
#include "app/subcommand.h"

namespace ovcurve {
namespace {

// argv for `words`, the first of them the command's name.
class Argv {
 public:
  explicit Argv(std::vector<std::string> words) : words_(std::move(words)) {
    for (auto& word : words_) pointers_.push_back(word.data());
    pointers_.push_back(nullptr);
  }
  int Count() const { return static_cast<int>(words_.size()); }
  char** Words() { return pointers_.data(); }

 private:
  std::vector<std::string> words_;
  std::vector<char*> pointers_;
};

// "" when the subcommand takes the words, "help" when they ask for its help, otherwise the
// reason it refuses them.
std::string Verdict(std::vector<std::string> words) {
  const auto command = MakeSubcommand(words.front());
  Argv argv(std::move(words));
  const auto parsed = command->Parse(argv.Count(), argv.Words());
  if (!parsed) return parsed.Reason();
  return command->HelpAsked() ? "help" : "";
}

TEST(CommandLineParse, SubcommandsTakeTheirWordsInOrder) {
  const struct {
    std::vector<std::string> words;
    const char* verdict;
  } cases[] = {
      // The first bad word is the one refused, wherever the others stand.
      {{"print", "M.OV1", "--scale", "9", "--bogus"},
       "--scale takes 0.75 to 1.75 inches per decade, not 9"},
      {{"print", "M.OV1", "--bogus", "--scale", "9"}, "unknown option --bogus"},
      {{"render", "-x", "--help"}, "unknown option -x"},
      {{"render", "--help", "-x"}, "help"},
      {{"print", "--printer", "dot", "--help"}, "--printer takes epson, laserjet or ke, not dot"},
      {{"trip", "M.OV1", "--bogus=1"}, "unknown option --bogus"},
      {{"trip", "M.OV1", "--", "x"}, "unknown option --"},
      {{"render", "a.prn", "-ox.pdf"}, "unknown option -ox.pdf"},
      // What needs the other options is asked after every word was taken.
      {{"print", "--printer", "ke", "M.OV1", "-o", "x.prn", "--scale", "1"},
       "--scale is for the epson and laserjet printouts; the K&E printout has its own fixed "
       "scale"},
      {{"trip", "M.OV1", "--ct", "100:5"},
       "--ct needs --fla: the secondary current follows the amperes"},
      {{"render", "a.prn", "b.prn", "-o", "x.pdf"}, "more than one input file: b.prn"},
      {{"compare", "M.OV1", "-o", "x.pdf"},
       "two settings files are needed: as found, then as left"},
      // A value is the next word whatever it looks like; "=" ends the name and "--name="
      // gives the empty value; a flag takes none.
      {{"render", "-", "-o", "-"}, ""},
      {{"render", "a.prn", "--output=-x.pdf"}, ""},
      {{"render", "a.prn", "-o", "x.pdf", "--dpi=40=1"}, "--dpi takes 10 to 1200, not 40=1"},
      {{"trip", "M.OV1", "--at="},
       "--at takes currents separated by commas: a current is a number from 0.001 to 1000000, "
       "bare or followed by x (multiples of FLA), A (primary amperes) or As (secondary "
       "amperes), not ''"},
      {{"render", "a.prn", "-o", "x.pdf", "--help=1"}, "--help takes no value"},
      {{"trip", "M.OV1", "--output"}, "--output needs a value"},
      {{"print", "M.OV1", "--printer"}, "--printer needs epson, laserjet or ke"},
      // --cups takes the next word as its queue unless it is an option or a settings file.
      {{"print", "--cups", "M.OV1", "--printer", "epson"}, ""},
      {{"print", "--cups", "laser", "--printer", "epson"}, "no settings file"},
      {{"print", "--cups", "-o", "x.prn", "M.OV1", "--printer", "1"}, ""},
      {{"print", "M.OV1", "--printer", "ibm", "--cups"}, ""},
  };
  for (const auto& c : cases) {
    std::string line;
    for (const auto& word : c.words) line += word + " ";
    EXPECT_EQ(Verdict(c.words), c.verdict) << line;
  }
}

TEST(CommandLineParse, TheProgramTakesItsOptionsAndRefusesStrayWords) {
  const auto parse = [](std::vector<std::string> words) {
    words.insert(words.begin(), "ovcurve");
    Argv argv(std::move(words));
    return ParseOptions(argv.Count(), argv.Words());
  };
  auto options =
      parse({"--headless", "--keys", "--help", "--clock=10:00:00", "--printer=|lp -d x"});
  ASSERT_TRUE(options) << options.Reason();
  EXPECT_EQ(options->keys, "--help");
  EXPECT_FALSE(options->help);
  EXPECT_EQ(options->clockSeconds, 36000);
  EXPECT_EQ(options->printer, "|lp -d x");
  options = parse({"--headless", "--keys="});
  ASSERT_TRUE(options) << options.Reason();
  EXPECT_TRUE(options->keysGiven);
  EXPECT_EQ(options->keys, "");
  options = parse({"-h", "print"});
  ASSERT_TRUE(options) << options.Reason();
  EXPECT_EQ(options->helpFor, "print");

  const struct {
    std::vector<std::string> words;
    const char* reason;
  } refusals[] = {
      {{"--help", "foo"}, "unknown option 'foo'"},
      {{"--headless", "trip"}, "'trip' must come first: ovcurve trip ..."},
      {{"--headless=yes"}, "--headless takes no value"},
      {{"--printer="}, "--printer needs a destination"},
      {{"--headless", "--keys-file="},
       "--keys-file needs a file name, or - for the standard input"},
      {{"--printer-timeout", "86401"}, "--printer-timeout wants seconds, 0 to 86400, not '86401'"},
      {{"--keys", "4"}, "--keys is for scripted runs: add --headless"},
      {{"--events"}, "--events needs a value"},
  };
  for (const auto& r : refusals) {
    const auto refused = parse(r.words);
    ASSERT_FALSE(refused) << r.reason;
    EXPECT_EQ(refused.Reason(), r.reason);
  }
}

// print and compare read a figure with one parser, and trip and points the motor's amps with
// another (their range reaches large motors): the same text gets the same answer from each
// command of a group.
TEST(CommandLineParse, EverySubcommandAnswersAFigureAlike) {
  const std::vector<std::vector<std::string>> scaleLines = {
      {"print", "M.OV1", "--printer", "epson", "-o", "x.prn", "--scale"},
      {"compare", "A.OV1", "B.OV1", "-o", "x.pdf", "--scale"},
  };
  const std::vector<std::vector<std::string>> ampsLines = {
      {"print", "M.OV1", "--printer", "ke", "-o", "x.prn", "--fla"},
      {"compare", "A.OV1", "B.OV1", "-o", "x.pdf", "--fla"},
  };
  const std::vector<std::vector<std::string>> motorLines = {
      {"trip", "M.OV1", "--fla"},
      {"points", "M.OV1", "--fla"},
  };
  const std::vector<std::string> motorAmps = {"25",     "25.5", "25.505", "0.01",      "0.009",
                                              "100000", "1e3",  "+25",    "100000.01", ""};
  for (const auto& [lines, texts] :
       {std::pair{scaleLines, std::vector<std::string>{"1.25", ".75", "1.255", "1.76", "1e0", ""}},
        std::pair{ampsLines,
                  std::vector<std::string>{"25", "25.5", "25.505", "0.99", "+25", "1000.00"}},
        std::pair{motorLines, motorAmps}}) {
    for (const std::string& text : texts) {
      std::vector<std::string> verdicts;
      for (auto words : lines) {
        words.push_back(text);
        verdicts.push_back(Verdict(words));
      }
      for (const auto& verdict : verdicts) EXPECT_EQ(verdict, verdicts.front()) << text;
    }
  }
  EXPECT_EQ(Verdict({"compare", "A.OV1", "B.OV1", "-o", "x.pdf", "--scale", "1.255"}),
            "--scale takes at most two decimals (0.75 to 1.75 inches per decade), not 1.255");
  // A large low-voltage motor's amps are taken; the K&E printout keeps its own range.
  EXPECT_EQ(Verdict({"trip", "M.OV1", "--fla", "2400.5"}), "");
  EXPECT_EQ(Verdict({"trip", "M.OV1", "--fla", "0.01"}), "");
  EXPECT_NE(Verdict({"print", "M.OV1", "--printer", "ke", "-o", "x.prn", "--fla", "2400.5"}), "");
  EXPECT_EQ(Verdict({"points", "M.OV1", "--fla", "100000.01"}),
            "--fla takes amperes from 0.01 to 100000 with at most two decimals, not 100000.01");
}

}  // namespace
}  // namespace ovcurve
