// The command line as a new user meets it: both spellings of every option, - for the
// standard streams, keys from a file, the subcommands' help, one spelling of usage texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/run_program.h"

namespace ovcurve {
namespace {

using testing::ReadWholeFile;
using testing::RunProgram;
using testing::RunResult;
using testing::TempDir;
using testing::WriteFileBytes;

const char* const kSubcommands[] = {"render", "print", "trip", "points", "test", "compare"};

// Runs the program with its standard input from `in` and its standard output into `out`
// (files in `dir`; "" leaves the stream alone).
RunResult RunWithStreams(const TempDir& dir, std::vector<std::string> args, const std::string& in,
                         const std::string& out) {
  const std::string inPath = in.empty() ? "" : dir.File(in);
  const std::string outPath = out.empty() ? "" : dir.File(out);
  return RunProgram(dir.path(), std::move(args), [&] {
    if (!inPath.empty() && !std::freopen(inPath.c_str(), "rb", stdin)) _exit(125);
    if (!outPath.empty() && !std::freopen(outPath.c_str(), "wb", stdout)) _exit(125);
  });
}

// A settings file the program saved itself.
void SaveExample(const TempDir& dir) {
  ASSERT_EQ(RunProgram(dir.path(), {"--headless", "--keys", "1{Esc}SMOTOR{Enter}X"}).status, 0);
}

// A command line refused as a bad one, saying `says`.
struct Refusal {
  std::vector<std::string> args;
  const char* says;
};

template <std::size_t N>
void ExpectRefused(const TempDir& dir, const Refusal (&refusals)[N]) {
  for (const auto& r : refusals) {
    const auto run = RunProgram(dir.path(), r.args);
    EXPECT_EQ(run.status, 64) << r.says;
    EXPECT_NE(run.errors.find(r.says), std::string::npos) << run.errors;
  }
}

bool StartsWith(const std::string& text, const std::string& start) {
  return text.compare(0, start.size(), start) == 0;
}

TEST(CommandLineSpelling, EveryOptionTakesItsValueAfterAnEqualsSignToo) {
  TempDir dir;
  SaveExample(dir);
  // Each pair writes one file: the spaced spelling and the = spelling must agree.
  const struct {
    std::vector<std::string> spaced, equals;
    const char* spacedOut;
    const char* equalsOut;
  } cases[] = {
      {{"--headless", "--keys", "4", "--screen-text", "a.txt"},
       {"--headless", "--keys=4", "--screen-text=b.txt"},
       "a.txt",
       "b.txt"},
      {{"print", "MOTOR.OV1", "--printer", "epson", "--scale", "0.75", "-o", "a.prn"},
       {"print", "MOTOR.OV1", "--printer=epson", "--scale=0.75", "--output=b.prn"},
       "a.prn",
       "b.prn"},
      {{"trip", "MOTOR.OV1", "--at", "2,9", "--format", "csv", "-o", "a.csv"},
       {"trip", "MOTOR.OV1", "--at=2,9", "--format=csv", "--output=b.csv"},
       "a.csv",
       "b.csv"},
      {{"points", "MOTOR.OV1", "--fla", "25", "-o", "a.json", "--format", "json"},
       {"points", "MOTOR.OV1", "--fla=25", "--output=b.json", "--format=json"},
       "a.json",
       "b.json"},
      {{"render", "a.prn", "-o", "a.png", "--dpi", "40"},
       {"render", "a.prn", "--output=b.png", "--dpi=40"},
       "a-page-1.png",
       "b-page-1.png"},
  };
  for (const auto& c : cases) {
    const auto spaced = RunProgram(dir.path(), c.spaced);
    const auto equals = RunProgram(dir.path(), c.equals);
    EXPECT_EQ(spaced.status, 0) << c.spaced[0] << spaced.errors;
    EXPECT_EQ(equals.status, 0) << c.equals[0] << equals.errors;
    const std::string want = ReadWholeFile(dir.File(c.spacedOut));
    EXPECT_FALSE(want.empty()) << c.spacedOut;
    EXPECT_EQ(ReadWholeFile(dir.File(c.equalsOut)), want) << c.equalsOut;
  }
  const auto flag = RunProgram(dir.path(), {"--headless=yes", "--keys", "4"});
  EXPECT_EQ(flag.status, 64);
  EXPECT_NE(flag.errors.find("--headless takes no value"), std::string::npos) << flag.errors;
  const auto doubled = RunProgram(dir.path(), {"print", "MOTOR.OV1", "--printer", "ke", "--fla=2",
                                               "-o", "c.prn", "--dpi=40=1"});
  EXPECT_EQ(doubled.status, 64) << "a value is the whole text after the first '='";
}

TEST(CommandLineStreams, DashIsTheStandardInputAndOutput) {
  TempDir dir;
  SaveExample(dir);
  ASSERT_EQ(RunProgram(dir.path(), {"print", "MOTOR.OV1", "--printer", "laserjet", "-o", "job.prn"})
                .status,
            0);
  const std::string job = ReadWholeFile(dir.File("job.prn"));
  ASSERT_FALSE(job.empty());

  // print -o - : the printer's bytes, as -o job.prn has them.
  auto printed = RunWithStreams(dir, {"print", "MOTOR.OV1", "--printer", "laserjet", "-o", "-"}, "",
                                "stdout.prn");
  EXPECT_EQ(printed.status, 0) << printed.errors;
  EXPECT_EQ(ReadWholeFile(dir.File("stdout.prn")), job);

  // render - : the same pages as from the file.
  ASSERT_EQ(RunProgram(dir.path(), {"render", "job.prn", "-o", "file.png", "--dpi", "30"}).status,
            0);
  auto fromInput =
      RunWithStreams(dir, {"render", "-", "-o", "input.png", "--dpi", "30"}, "job.prn", "");
  EXPECT_EQ(fromInput.status, 0) << fromInput.errors;
  EXPECT_EQ(ReadWholeFile(dir.File("input-page-1.png")),
            ReadWholeFile(dir.File("file-page-1.png")));

  // render -o - and compare -o - : a PDF, and nothing left in the folder.
  const auto before = std::distance(std::filesystem::directory_iterator(dir.path()), {});
  auto rendered = RunWithStreams(dir, {"render", "-", "-o", "-"}, "job.prn", "out.pdf");
  EXPECT_EQ(rendered.status, 0) << rendered.errors;
  EXPECT_TRUE(StartsWith(ReadWholeFile(dir.File("out.pdf")), "%PDF-"));
  auto compared =
      RunWithStreams(dir, {"compare", "MOTOR.OV1", "MOTOR.OV1", "-o", "-"}, "", "cmp.pdf");
  EXPECT_EQ(compared.status, 0) << compared.errors;
  EXPECT_TRUE(StartsWith(ReadWholeFile(dir.File("cmp.pdf")), "%PDF-"));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), before + 2)
      << "only the two redirected outputs are new";

  // A standard output that cannot be written is a failed run with the system's reason.
  auto full = RunProgram(dir.path(), {"trip", "MOTOR.OV1", "-o", "-"}, [] {
    if (!std::freopen("/dev/full", "wb", stdout)) _exit(125);
  });
  EXPECT_EQ(full.status, 1);
  EXPECT_NE(full.errors.find("cannot write the standard output: No space left on device"),
            std::string::npos)
      << full.errors;
}

TEST(CommandLineKeys, KeysComeFromAFileOrTheStandardInput) {
  TempDir dir;
  const std::string keys = "1{Esc}SFROMFILE{Enter}X";
  WriteFileBytes(dir.File("keys.txt"), keys);
  auto fromFile = RunProgram(dir.path(), {"--headless", "--keys-file", "keys.txt"});
  EXPECT_EQ(fromFile.status, 0) << fromFile.errors;
  EXPECT_TRUE(std::filesystem::exists(dir.File("FROMFILE.OV1")));
  WriteFileBytes(dir.File("keys2.txt"), "1{Esc}SSTDIN{Enter}X");
  auto fromInput = RunWithStreams(dir, {"--headless", "--keys-file=-"}, "keys2.txt", "");
  EXPECT_EQ(fromInput.status, 0) << fromInput.errors;
  EXPECT_TRUE(std::filesystem::exists(dir.File("STDIN.OV1")));

  // What it refuses, each with a reason and the status of a bad command line.
  std::filesystem::create_directory(dir.path() / "folder");
  std::filesystem::resize_file((WriteFileBytes(dir.File("huge.txt"), ""), dir.File("huge.txt")),
                               (16u << 20) + 1);
  const Refusal refusals[] = {
      {{"--headless", "--keys-file", "none.txt"}, "cannot read none.txt: No such file"},
      {{"--headless", "--keys-file", "folder"}, "cannot read folder: it is a folder"},
      {{"--headless", "--keys-file", "/dev/null"}, "it is not a regular file"},
      {{"--headless", "--keys-file", "huge.txt"}, "more than 16 MiB"},
      {{"--headless", "--keys", "4", "--keys-file", "keys.txt"}, "give one of them"},
      {{"--keys", "4"}, "--keys is for scripted runs: add --headless"},
      {{"--keys-file", "keys.txt"}, "--keys-file is for scripted runs: add --headless"},
      {{"--clock", "10:00:00"}, "--clock is for scripted runs: add --headless"},
  };
  ExpectRefused(dir, refusals);
}

// The largest script a file may hold is parsed into a compact form: within a data limit far
// below what a parse of a few hundred bytes a key took, it runs (the mode menu's Quit first,
// so that the run ends as soon as the script is read) and its bad tokens are still found.
TEST(CommandLineKeys, TheLargestScriptFileRunsInBoundedMemory) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer's shadow memory does not fit a data limit";
#endif
  TempDir dir;
  const std::size_t most = 16u << 20;
  WriteFileBytes(dir.File("digits.txt"), "4" + std::string(most - 1, '1'));
  WriteFileBytes(dir.File("bad.txt"), std::string(most - 5, '1') + "{F13}");
  const auto limited = [] {
    const rlimit data{256u << 20, 256u << 20};
    if (setrlimit(RLIMIT_DATA, &data) != 0) _exit(125);
  };
  const auto digits = RunProgram(dir.path(), {"--headless", "--keys-file", "digits.txt"}, limited);
  EXPECT_EQ(digits.status, 0) << digits.errors;
  const auto bad = RunProgram(dir.path(), {"--headless", "--keys-file", "bad.txt"}, limited);
  EXPECT_EQ(bad.status, 64);
  EXPECT_NE(bad.errors.find("--keys: unknown key {F13}"), std::string::npos) << bad.errors;
}

TEST(CommandLineHelp, EachSubcommandHasOneHelpReachedBothWays) {
  TempDir dir;
  auto main = RunWithStreams(dir, {"--help"}, "", "main.txt");
  EXPECT_EQ(main.status, 0);
  const std::string mainHelp = ReadWholeFile(dir.File("main.txt"));
  EXPECT_TRUE(StartsWith(mainHelp, "usage: ovcurve [OPTIONS] [SETTINGS.OV1]\n")) << mainHelp;
  EXPECT_NE(mainHelp.find("docs/settings.md"), std::string::npos);
  for (const char* name : kSubcommands) {
    const std::string first = std::string(name) + "-1.txt", second = std::string(name) + "-2.txt";
    EXPECT_EQ(RunWithStreams(dir, {"--help", name}, "", first).status, 0) << name;
    EXPECT_EQ(RunWithStreams(dir, {name, "--help"}, "", second).status, 0) << name;
    const std::string help = ReadWholeFile(dir.File(first));
    EXPECT_TRUE(StartsWith(help, std::string("usage: ovcurve ") + name + " ")) << help;
    EXPECT_EQ(ReadWholeFile(dir.File(second)), help) << name;
    EXPECT_NE(help.find("Exit status"), std::string::npos) << name;
    // A usage error shows the same text under the reason.
    const auto bad = RunProgram(dir.path(), {name, "--no-such-option"});
    EXPECT_EQ(bad.status, 64) << name;
    EXPECT_NE(bad.errors.find(help), std::string::npos) << name;
  }
  const auto unknown = RunProgram(dir.path(), {"--help", "--frobnicate"});
  EXPECT_EQ(unknown.status, 64);
}

// Every option a help text names, as "--name".
std::vector<std::string> OptionsIn(const std::string& help) {
  std::vector<std::string> found;
  for (std::size_t at = help.find("--"); at != std::string::npos; at = help.find("--", at + 2)) {
    std::size_t end = at + 2;
    while (end < help.size() &&
           (std::isalnum(static_cast<unsigned char>(help[end])) || help[end] == '-'))
      ++end;
    if (end > at + 2) found.push_back(help.substr(at, end - at));
  }
  return found;
}

TEST(CommandLineHelp, TheManualAndTheReadmeNameEveryOptionTheHelpDoes) {
  TempDir dir;
  std::string manual = ReadWholeFile(std::string(OVCURVE_SOURCE_DIR) + "/packaging/ovcurve.1");
  manual.erase(std::remove(manual.begin(), manual.end(), '\\'), manual.end());  // roff's \-
  const std::string readme = ReadWholeFile(std::string(OVCURVE_SOURCE_DIR) + "/README.md");
  std::vector<std::vector<std::string>> helps = {{"--help"}};
  for (const char* name : kSubcommands) helps.push_back({name, "--help"});
  for (const auto& args : helps) {
    ASSERT_EQ(RunWithStreams(dir, args, "", "help.txt").status, 0);
    const std::string help = ReadWholeFile(dir.File("help.txt"));
    for (const std::string& option : OptionsIn(help)) {
      if (option == "--option") continue;  // "--option=value", the spelling of them all
      EXPECT_NE(manual.find(option), std::string::npos) << args[0] << " " << option;
      // The README's table has the program's own options, those that start a line.
      if (args.size() == 1 && help.find("\n  " + option) != std::string::npos) {
        EXPECT_NE(readme.find("`" + option), std::string::npos) << option;
      }
    }
    std::string section = ".SH " + args[0];
    for (char& c : section) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (args.size() == 2) {
      EXPECT_NE(manual.find(section), std::string::npos) << "the manual's section " << args[0];
    }
  }
}

TEST(CommandLineMessages, VersionAndDecimalsSayWhatTheyMean) {
  TempDir dir;
  auto version = RunWithStreams(dir, {"--version"}, "", "version.txt");
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(ReadWholeFile(dir.File("version.txt")),
            std::string("ovcurve ") + OVCURVE_VERSION + " (the relay utility's screens: V1.2)\n");

  SaveExample(dir);
  const Refusal refusals[] = {
      {{"print", "MOTOR.OV1", "--printer", "epson", "--scale", "1.255", "-o", "x.prn"},
       "--scale takes at most two decimals (0.75 to 1.75 inches per decade), not 1.255"},
      {{"print", "MOTOR.OV1", "--printer", "ke", "--fla", "25.505", "-o", "x.prn"},
       "--fla takes at most two decimals (1.00 to 1000.00 amperes), not 25.505"},
      {{"print", "MOTOR.OV1", "--printer", "epson", "--scale", "1.76", "-o", "x.prn"},
       "--scale takes 0.75 to 1.75 inches per decade, not 1.76"},
  };
  ExpectRefused(dir, refusals);
  // A capture that cannot be written says why.
  const auto lost = RunProgram(
      dir.path(), {"--headless", "--keys", "4", "--screenshot", "no/such/folder/final.png"});
  EXPECT_EQ(lost.status, 4);
  EXPECT_NE(lost.errors.find("cannot write no/such/folder/final.png: No such file or directory"),
            std::string::npos)
      << lost.errors;
}

}  // namespace
}  // namespace ovcurve
