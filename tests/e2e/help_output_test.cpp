// Help and version texts are outputs too: one that could not be written (a full disk, a
// closed standard output) is a failed run with the reason, never a clean one.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "app/subcommand.h"
#include "tests/support/run_program.h"

namespace ovcurve {
namespace {

using testing::RunProgram;
using testing::TempDir;

// Ways the standard output cannot take a text, set up in the child before the program runs.
const struct {
  const char* name;
  std::function<void()> setUp;
  const char* reason;
} kLostOutputs[] = {
    {"a full disk",
     [] {
       const int full = ::open("/dev/full", O_WRONLY);
       if (full < 0 || ::dup2(full, STDOUT_FILENO) < 0) _exit(125);
     },
     "No space left on device"},
    {"a closed standard output", [] { ::close(STDOUT_FILENO); }, "Bad file descriptor"},
};

// Every way of asking for a text: the program's help and version, each subcommand's help
// both ways.
std::vector<std::vector<std::string>> TextRequests() {
  std::vector<std::vector<std::string>> requests = {{"--help"}, {"-h"}, {"--version"}};
  for (const auto& command : AllSubcommands()) {
    const std::string name = command->Table().get_name();
    requests.push_back({name, "--help"});
    requests.push_back({"--help", name});
  }
  return requests;
}

TEST(HelpOutput, AHelpOrVersionThatCannotBeWrittenFailsWithTheReason) {
  TempDir dir;
  ASSERT_GT(TextRequests().size(), 3u);
  for (const auto& lost : kLostOutputs) {
    for (const auto& words : TextRequests()) {
      SCOPED_TRACE(std::string(lost.name) + ": " + words[0] + " " + words.back());
      const auto run = RunProgram(dir.path(), words, lost.setUp);
      EXPECT_NE(run.status, 0);
      EXPECT_NE(run.status, 64) << "the command line was good";
      EXPECT_NE(run.errors.find(std::string("cannot write the standard output: ") + lost.reason),
                std::string::npos)
          << run.errors;
    }
  }
  // The same requests with a standard output that takes them succeed, saying nothing.
  for (const auto& words : TextRequests()) {
    const auto run = RunProgram(dir.path(), words, [] {
      const int null = ::open("/dev/null", O_WRONLY);
      if (null < 0 || ::dup2(null, STDOUT_FILENO) < 0) _exit(125);
    });
    EXPECT_EQ(run.status, 0) << words[0];
    EXPECT_EQ(run.errors, "") << words[0];
  }
}

}  // namespace
}  // namespace ovcurve
