// What an output's name may stand for besides a plain file, for every output of the program:
// a FIFO that no program reads, the leftovers of a run killed while writing it, a link to a
// name not yet taken, a loop of links. No run waits without a bound, and no link is lost.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "tests/support/run_program.h"

namespace ovcurve {
namespace {

namespace fs = std::filesystem;
using testing::EndedProcess;
using testing::ReadWholeFile;
using testing::RunProgram;
using testing::RunResult;
using testing::TempDir;

// One output of the program: the words of a run that writes it to OUT (the name each case
// puts in place of "OUT"), and the output's extension.
struct Output {
  const char* name;
  std::vector<std::string> args;
  const char* extension;
};

const Output kOutputs[] = {
    {"trip -o", {"trip", "MOTOR.OV1", "-o", "OUT"}, ".txt"},
    {"points -o", {"points", "MOTOR.OV1", "--format", "svg", "-o", "OUT"}, ".svg"},
    {"print -o bytes", {"print", "MOTOR.OV1", "--printer", "epson", "-o", "OUT"}, ".prn"},
    {"print -o pages", {"print", "MOTOR.OV1", "--printer", "epson", "-o", "OUT"}, ".pdf"},
    {"render -o", {"render", "JOB.PRN", "-o", "OUT"}, ".pdf"},
    {"compare -o", {"compare", "MOTOR.OV1", "MOTOR.OV1", "-o", "OUT"}, ".pdf"},
    {"--screenshot", {"--headless", "--keys", "4", "--screenshot", "OUT"}, ".png"},
    {"--screen-text", {"--headless", "--keys", "4", "--screen-text", "OUT"}, ".txt"},
    {"{shot}", {"--headless", "--keys", "1{shot OUT}{Esc}X"}, ".png"},
    {"--events", {"--headless", "--keys", "4", "--events", "OUT"}, ".jsonl"},
};

// The names in a folder.
std::set<std::string> Entries(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename());
  return names;
}

// A folder with a settings file and a printer job for the runs to read.
class OutputPaths : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(RunProgram(dir_.path(), {"--headless", "--keys", "1{Esc}SMOTOR{Enter}X"}).status, 0);
    ASSERT_EQ(RunProgram(dir_.path(), {"print", "MOTOR.OV1", "--printer", "epson", "-o", "JOB.PRN"})
                  .status,
              0);
  }

  // A run of `output` writing to `out`, bounded: a wait for ever ends it by SIGALRM.
  RunResult Run(const Output& output, const std::string& out) {
    std::vector<std::string> args = output.args;
    for (auto& a : args)
      if (const auto at = a.find("OUT"); at != std::string::npos) a.replace(at, 3, out);
    return RunProgram(dir_.path(), args, [] { ::alarm(20); });
  }

  std::string File(const std::string& name) const { return dir_.File(name); }

  TempDir dir_;
};

TEST_F(OutputPaths, AFifoThatNoProgramReadsIsRefusedAtOnce) {
  for (const Output& output : kOutputs) {
    SCOPED_TRACE(output.name);
    const std::string fifo = std::string("fifo") + output.extension;
    ASSERT_EQ(::mkfifo(File(fifo).c_str(), 0666), 0);
    const auto run = Run(output, fifo);
    EXPECT_NE(run.status, 128 + SIGALRM) << "waited for a reader";
    EXPECT_NE(run.status, 0);
    EXPECT_NE(run.errors.find("cannot write "), std::string::npos) << run.errors;
    EXPECT_NE(run.errors.find(fifo + ": it is a FIFO that no program reads"), std::string::npos)
        << run.errors;
    fs::remove(File(fifo));
  }
}

// The bytes a program that starts reading `fifo` after `delayMs` gets, into `into`.
pid_t LateReader(const std::string& fifo, const std::string& into, int delayMs) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::alarm(20);
    ::usleep(delayMs * 1000);
    const int in = ::open(fifo.c_str(), O_RDONLY);
    const int out = ::open(into.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    char buffer[4096];
    for (ssize_t n; (n = ::read(in, buffer, sizeof buffer)) > 0;)
      if (::write(out, buffer, static_cast<std::size_t>(n)) != n) _exit(1);
    _exit(0);
  }
  return pid;
}

TEST_F(OutputPaths, APagesPrinterOnAFifoWaitsForItsReaderAsTheTimeoutAllows) {
  const auto print = [&](const std::string& name) {
    return RunProgram(dir_.path(),
                      {"--headless", "--keys", "1{Esc}P3{Enter}X", "--printer", name,
                       "--printer-timeout", "0.5", "--events", "events.jsonl"},
                      [] { ::alarm(20); });
  };
  for (const std::string name : {"pages.pdf", "pages.png"}) {
    SCOPED_TRACE(name);
    ASSERT_EQ(::mkfifo(File(name).c_str(), 0666), 0);
    const auto alone = print(name);
    EXPECT_EQ(alone.status, 0);
    EXPECT_NE(alone.errors.find("printer: " + name + " had no reader for 0.5 s"), std::string::npos)
        << alone.errors;
    EXPECT_NE(ReadWholeFile(File("events.jsonl")).find("\"error\":24"), std::string::npos)
        << "a printer that does not answer";
  }
  // A reader that comes within the timeout gets the whole PDF. (A printout has two pages,
  // which as PNGs are two files: no FIFO takes them.)
  const pid_t reader = LateReader(File("pages.pdf"), File("read.pdf"), 100);
  const auto read = print("pages.pdf");
  int status = 0;
  ::waitpid(reader, &status, 0);
  EXPECT_EQ(read.status, 0) << read.errors;
  EXPECT_EQ(ReadWholeFile(File("events.jsonl")).find("\"error\""), std::string::npos)
      << read.errors;
  const std::string pdf = ReadWholeFile(File("read.pdf"));
  EXPECT_TRUE(pdf.starts_with("%PDF-")) << pdf.size() << " bytes";
  EXPECT_NE(pdf.find("%%EOF", pdf.size() - 8), std::string::npos) << "the whole of it";
}

TEST_F(OutputPaths, ARunRemovesWhatAKilledRunLeftOfItsOwnOutput) {
  const std::string ended = std::to_string(EndedProcess());
  const std::string running = "1";  // the first process runs as long as the machine
  for (const Output& output : kOutputs) {
    SCOPED_TRACE(output.name);
    const std::string out = std::string("out") + output.extension;
    const std::string killed = "." + out + "." + ended + ".0.tmp";
    const std::set<std::string> kept = {
        "." + out + "." + running + ".3.tmp",  // a run still writing it
        ".other" + std::string(output.extension) + "." + ended + ".0.tmp",  // another output's
        "." + out + "." + ended + ".x.tmp",  // not of the program's naming
    };
    for (const auto& name : kept) testing::WriteFileBytes(File(name), "partial");
    testing::WriteFileBytes(File(killed), "partial");
    const auto run = Run(output, out);
    EXPECT_TRUE(run.status == 0 || run.status == 3) << run.errors;  // {shot}: keys run out
    EXPECT_FALSE(fs::exists(File(killed)));
    for (const auto& name : kept) {
      EXPECT_TRUE(fs::exists(File(name))) << name;
      fs::remove(File(name));
    }
  }
}

// An empty name is no output: not the standard output, not "none", but a bad command line
// that says so, in both spellings. A run that would write the name must not be made.
TEST_F(OutputPaths, AnEmptyNameIsRefusedAsABadCommandLine) {
  for (const Output& output : kOutputs) {
    SCOPED_TRACE(output.name);
    const std::vector<std::string>& args = output.args;
    const auto named =
        std::find_if(args.begin(), args.end(), [](const std::string& a) { return a == "OUT"; });
    if (named == args.end()) continue;  // {shot FILE}: the key script's own refusal
    const std::string option = *(named - 1);
    std::vector<std::string> apart = args, joined = args;
    apart[static_cast<std::size_t>(named - args.begin())] = "";
    const auto at = static_cast<std::size_t>(named - 1 - args.begin());
    joined[at] = (option == "-o" ? "--output" : option) + "=";
    joined.erase(joined.begin() + static_cast<std::ptrdiff_t>(at) + 1);
    for (const auto& words : {apart, joined}) {
      const auto before = Entries(dir_.path());
      const auto run = RunProgram(dir_.path(), words);
      EXPECT_EQ(run.status, 64) << run.errors;
      EXPECT_NE(run.errors.find(option + " needs a file name, not an empty one"), std::string::npos)
          << run.errors;
      EXPECT_EQ(Entries(dir_.path()), before) << "nothing is written";
    }
  }
}

TEST_F(OutputPaths, ALinkIsFollowedAndKeptEvenToANameNotYetTaken) {
  fs::create_directory(File("real"));
  for (const Output& output : kOutputs) {
    SCOPED_TRACE(output.name);
    const std::string link = std::string("link") + output.extension;
    const std::string file = std::string("real/new") + output.extension;
    fs::create_symlink(file, File(link));
    const auto run = Run(output, link);
    EXPECT_TRUE(run.status == 0 || run.status == 3) << run.errors;
    EXPECT_TRUE(fs::is_symlink(File(link))) << "the link was replaced";
    EXPECT_GT(fs::file_size(File(file)), 0u);

    // One to a folder that is not there cannot be written through, and stays.
    const std::string astray = std::string("astray") + output.extension;
    fs::create_symlink("no/such/folder/out", File(astray));
    const auto lost = Run(output, astray);
    EXPECT_NE(lost.status, 0);
    EXPECT_NE(lost.errors.find("No such file or directory"), std::string::npos) << lost.errors;
    EXPECT_TRUE(fs::is_symlink(File(astray)));

    // A loop of links is no name to write: refused, and left as it was.
    const std::string loop = std::string("loop") + output.extension;
    fs::create_symlink(loop, File(loop));
    const auto looped = Run(output, loop);
    EXPECT_NE(looped.status, 0);
    EXPECT_NE(looped.errors.find(loop + ": Too many levels of symbolic links"), std::string::npos)
        << looped.errors;
    EXPECT_TRUE(fs::is_symlink(File(loop)));
    for (const auto& name : {link, file, astray, loop}) fs::remove(File(name));
  }
}

}  // namespace
}  // namespace ovcurve
