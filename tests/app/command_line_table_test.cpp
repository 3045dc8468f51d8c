// The option tables against what users read. Every option the program's table or a
// subcommand's knows, under each of its names, is in that command's --help, in the manual's
// section of that command and in the README, and the range or words it takes are in that
// section; every option a help text lists is in the table. The help texts are written by
// hand, so this is what keeps them and the tables together.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/program_command_line.h"
#include "app/subcommand.h"

namespace ovcurve {
namespace {

std::string SourceFile(const std::string& path) {
  std::ifstream in(std::string(OVCURVE_SOURCE_DIR) + "/" + path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool IsNameCharacter(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '-'; }

// Whether `text` names the option `name` as a word of its own ("-o" is not in "-on").
bool Names(const std::string& text, const std::string& name) {
  for (auto at = text.find(name); at != std::string::npos; at = text.find(name, at + 1)) {
    const bool startsWord = at == 0 || !IsNameCharacter(text[at - 1]);
    const auto end = at + name.size();
    if (startsWord && (end == text.size() || !IsNameCharacter(text[end]))) return true;
  }
  return false;
}

// The manual's section `.SH TITLE`, up to the next one, without roff's backslashes.
std::string ManualSection(const std::string& title) {
  std::string manual = SourceFile("packaging/ovcurve.1");
  manual.erase(std::remove(manual.begin(), manual.end(), '\\'), manual.end());
  const auto start = manual.find(".SH " + title + "\n");
  if (start == std::string::npos) return {};
  return manual.substr(start, manual.find("\n.SH ", start + 1) - start);
}

// The options of the program's help: the words that open its option lines.
std::vector<std::string> ListedOptions(const std::string& help) {
  std::vector<std::string> found;
  std::istringstream lines(help);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("  -", 0) != 0) continue;
    std::istringstream words(line);
    for (std::string word; words >> word && word[0] == '-';) {
      if (word.back() == ',') word.pop_back();
      found.push_back(word);
    }
  }
  return found;
}

// Every "--name" a text names.
std::vector<std::string> LongOptionsIn(const std::string& text) {
  std::vector<std::string> found;
  for (auto at = text.find("--"); at != std::string::npos; at = text.find("--", at + 2)) {
    auto end = at + 2;
    while (end < text.size() && IsNameCharacter(text[end])) ++end;
    if (end > at + 2 && (at == 0 || !IsNameCharacter(text[at - 1])))
      found.push_back(text.substr(at, end - at));
  }
  return found;
}

std::vector<std::string> NamesOf(const CLI::Option& option) {
  std::vector<std::string> names;
  for (const auto& name : option.get_snames()) names.push_back("-" + name);
  for (const auto& name : option.get_lnames()) names.push_back("--" + name);
  return names;
}

std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// The program's table and each subcommand's.
struct Command {
  std::string name;
  std::unique_ptr<CommandLine> line;
};

std::vector<Command> Commands() {
  std::vector<Command> commands;
  commands.push_back({"ovcurve", std::make_unique<ProgramCommandLine>()});
  for (auto& subcommand : AllSubcommands()) {
    const std::string name = subcommand->Table().get_name();
    commands.push_back({name, std::move(subcommand)});
  }
  return commands;
}

TEST(CommandLineTable, EveryOptionIsInTheHelpTheManualAndTheReadme) {
  const std::string readme = SourceFile("README.md");
  const std::string programHelp = ProgramCommandLine().Help();
  const std::string options = ManualSection("OPTIONS");
  std::vector<std::string> readmeRows;  // the README's table of the program's options
  std::istringstream lines(readme);
  for (std::string line; std::getline(lines, line);)
    if (line.rfind("| `-", 0) == 0) readmeRows.push_back(line.substr(0, line.find(" | ", 2)));
  int seen = 0;
  for (auto& [name, line] : Commands()) {
    SCOPED_TRACE(name);
    const bool program = name == "ovcurve";
    const std::string section = program ? options : ManualSection(Upper(name));
    ASSERT_FALSE(section.empty()) << "no section " << Upper(name) << " in the manual";
    for (CLI::Option* option : line->Table().get_options()) {
      if (option->get_positional()) continue;
      ++seen;
      const auto names = NamesOf(*option);
      // A subcommand's help option is the program's: its help names it once for them all.
      if (!program && names == NamesOf(*ProgramCommandLine().Table().get_option("--help"))) {
        EXPECT_TRUE(Names(programHelp, "SUBCOMMAND --help")) << programHelp;
        continue;
      }
      for (const std::string& spelling : names) {
        EXPECT_TRUE(Names(line->Help(), spelling)) << spelling << " in the help";
        EXPECT_TRUE(Names(section, spelling)) << spelling << " in the manual";
        if (program) {
          EXPECT_TRUE(std::any_of(readmeRows.begin(), readmeRows.end(),
                                  [&](const std::string& row) { return Names(row, spelling); }))
              << spelling << " in the README's table";
        } else {
          EXPECT_TRUE(Names(readme, spelling)) << spelling << " in the README";
        }
      }
      const std::string range = CommandLine::RangeOf(*option);
      if (!range.empty()) {
        EXPECT_NE(section.find(range), std::string::npos) << range;
      }
    }
  }
  EXPECT_GT(seen, 30);  // the tables were read at all
}

TEST(CommandLineTable, EveryOptionAHelpListsIsInItsTable) {
  for (auto& [name, line] : Commands()) {
    SCOPED_TRACE(name);
    // The program's help also shows the subcommands' lines; its own are the option list.
    const auto listed =
        name == "ovcurve" ? ListedOptions(line->Help()) : LongOptionsIn(line->Help());
    EXPECT_FALSE(listed.empty());
    for (const std::string& option : listed)
      EXPECT_NE(line->Table().get_option_no_throw(option), nullptr) << option;
  }
}

}  // namespace
}  // namespace ovcurve
