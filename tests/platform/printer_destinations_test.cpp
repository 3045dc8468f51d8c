#include "platform/host/printer_destinations.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/error_numbers.h"
#include "platform/printer_port.h"
#include "tests/support/file_bytes.h"
#include "tests/support/temp_dir.h"

namespace ovcurve {
namespace {

using testing::ReadWholeFile;
using testing::TempDir;

// Runs `body` with the current directory set to `dir`.
template <typename F>
void InDirectory(const std::filesystem::path& dir, F body) {
  const auto saved = std::filesystem::current_path();
  std::filesystem::current_path(dir);
  body();
  std::filesystem::current_path(saved);
}

// A broken pipe ignored, as the program has it, for the life of a test.
class BrokenPipesIgnored {
 public:
  BrokenPipesIgnored() : saved_(std::signal(SIGPIPE, SIG_IGN)) {}
  ~BrokenPipesIgnored() { std::signal(SIGPIPE, saved_); }

 private:
  void (*saved_)(int);
};

TEST(PrinterDestination, APathCollectsEveryByteOfTheRun) {
  TempDir dir;
  auto port = *OpenPrinterDestination(dir.File("printer.out"));
  ASSERT_TRUE(port);
  const std::string binary("\r\n\x1b*b3W\x00\x0d\x0a", 10);
  EXPECT_EQ(port->Write(binary), 0);
  EXPECT_EQ(port->EndJob(), 0);
  EXPECT_EQ(port->Write("second job"), 0);
  EXPECT_EQ(port->EndJob(), 0);
  EXPECT_EQ(ReadWholeFile(dir.File("printer.out")), binary + "second job");
}

TEST(PrinterDestination, ByDefaultEachJobIsANewNumberedFile) {
  TempDir dir{TempDir::Current::Enter};
  std::vector<std::string> finished, titles;
  auto port = *OpenPrinterDestination("", [&](const std::string& path, const std::string& title) {
    finished.push_back(path);
    titles.push_back(title);
  });
  ASSERT_TRUE(port);
  std::fclose(std::fopen("PRINT001.PRN", "w"));  // already taken by an earlier run
  std::fclose(std::fopen("PRINT002.PDF", "w"));  // a rendering would replace this one
  port->NameJob("MOTOR1.OV1, HP LaserJet");      // the job's title reaches its rendering
  EXPECT_EQ(port->Write("one"), 0);
  EXPECT_EQ(port->EndJob(), 0);
  EXPECT_EQ(port->Write("two"), 0);
  EXPECT_EQ(port->EndJob(), 0);
  EXPECT_EQ(port->EndJob(), 0) << "a job that sent nothing leaves no file";
  EXPECT_EQ(ReadWholeFile("PRINT003.PRN"), "one");
  EXPECT_EQ(ReadWholeFile("PRINT004.PRN"), "two");
  EXPECT_FALSE(std::filesystem::exists("PRINT002.PRN"));
  EXPECT_FALSE(std::filesystem::exists("PRINT005.PRN"));
  EXPECT_EQ(finished, (std::vector<std::string>{"PRINT003.PRN", "PRINT004.PRN"}));
  EXPECT_EQ(titles[0], "MOTOR1.OV1, HP LaserJet");
}

TEST(PrinterDestination, AProgramGetsEachJobOnItsStandardInput) {
  TempDir dir;
  // Words are split without a shell: the ';' is an argument, never a command separator.
  auto port = *OpenPrinterDestination("|dd status=none of=" + dir.File("job.out"));
  ASSERT_TRUE(port);
  EXPECT_EQ(port->Write(std::string("graph\0bytes", 11)), 0);
  EXPECT_EQ(port->EndJob(), 0);
  EXPECT_EQ(ReadWholeFile(dir.File("job.out")), std::string("graph\0bytes", 11));

  // A spooler that fails is a device fault: told once, by the write that found it gone or
  // by the end of the job.
  const BrokenPipesIgnored asInTheProgram;
  auto failing = *OpenPrinterDestination("|false");
  const int written = failing->Write("x");
  const int ended = failing->EndJob();
  EXPECT_EQ(written + ended, error::kDeviceFault) << written << " then " << ended;

  auto missing = *OpenPrinterDestination("|/no/such/spooler");
  EXPECT_EQ(missing->Write("x"), error::kDeviceTimeout);

  const auto blank = OpenPrinterDestination("|   ");
  ASSERT_FALSE(blank);
  EXPECT_EQ(blank.Reason(), "--printer '|' needs a program to run");
}

TEST(PrinterDestination, AnUnwritableDestinationIsAPrinterThatDoesNotAnswer) {
  TempDir dir;
  auto port = *OpenPrinterDestination(dir.File("no/such/folder/out.prn"));
  ASSERT_TRUE(port);
  EXPECT_EQ(port->Write("\r\n"), error::kDeviceTimeout);
  if (std::filesystem::exists("/dev/full")) {
    auto full = *OpenPrinterDestination("/dev/full");
    EXPECT_EQ(full->Write("\r\n"), error::kDeviceTimeout);
  }
}

TEST(PrinterDestination, AFailedJobIsToldOnceAndTheRestIsNotSent) {
  const BrokenPipesIgnored asInTheProgram;
  // Takes one byte and ends: its pipe stays open until the first write has reached it, so
  // each job's first write is taken and a later one finds the reader gone.
  auto port = *OpenPrinterDestination("|dd bs=1 count=1 of=/dev/null status=none");
  const std::string line(1000, 'x');
  int failures = 0, firstError = 0;
  for (int i = 0; i < 500; ++i) {  // far more than a pipe holds
    if (const int e = port->Write(line)) {
      ++failures;
      if (firstError == 0) firstError = e;
    }
  }
  if (const int e = port->EndJob()) ++failures;
  EXPECT_EQ(failures, 1);
  EXPECT_EQ(firstError, error::kDeviceFault) << "the reader is gone";
  // The next job starts afresh.
  EXPECT_EQ(port->Write(line), 0);
}

TEST(PrinterDestination, AFailedJobLeavesNoJobFile) {
  TempDir dir;
  InDirectory(dir.path(), [&] {
    auto port = *OpenPrinterDestination("");
    // A disk that is full after 4 KB: writes past it fail as on a full disk.
    const auto saved = std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    ::getrlimit(RLIMIT_FSIZE, &old);
    const rlimit small{4096, old.rlim_max};
    ::setrlimit(RLIMIT_FSIZE, &small);
    EXPECT_EQ(port->Write(std::string(3000, 'a')), 0);
    EXPECT_EQ(port->Write(std::string(3000, 'b')), error::kDeviceTimeout);
    EXPECT_EQ(port->EndJob(), 0) << "told already";
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, saved);
    EXPECT_TRUE(std::filesystem::is_empty(".")) << "no part of the job, no temporary file";
    EXPECT_EQ(port->Write("whole"), 0);
    EXPECT_EQ(port->EndJob(), 0);
    EXPECT_EQ(ReadWholeFile("PRINT001.PRN"), "whole");
  });
}

TEST(PrinterDestination, ASpoolerStartsWithTheDefaultSignals) {
  TempDir dir;
  // As the program runs: a broken pipe ignored, and here a signal blocked as well.
  const BrokenPipesIgnored asInTheProgram;
  sigset_t usr1, savedMask;
  sigemptyset(&usr1);
  sigaddset(&usr1, SIGUSR1);
  ::sigprocmask(SIG_BLOCK, &usr1, &savedMask);
  const std::string script = dir.File("spooler.sh");
  // The shell itself is looked at by exec'ing grep in its place: a child it forks may see a
  // mask the shell holds only while it forks.
  std::ofstream(script) << "cat >/dev/null\n"
                           "yes | head -c 1 >/dev/null 2>'"
                        << dir.File("yes.err")
                        << "'\n"
                           "exec grep -E '^Sig(Ign|Blk)' /proc/self/status >'"
                        << dir.File("signals") << "'\n";
  auto port = *OpenPrinterDestination("|sh " + script);
  EXPECT_EQ(port->Write("job"), 0);
  EXPECT_EQ(port->EndJob(), 0);
  ::sigprocmask(SIG_SETMASK, &savedMask, nullptr);

  const auto signals = testing::ReadLines(dir.File("signals"));
  ASSERT_EQ(signals.size(), 2u);
  for (const auto& line : signals) {
    const unsigned long long mask = std::stoull(line.substr(line.find(':') + 1), nullptr, 16);
    EXPECT_EQ(mask & (1ull << (SIGPIPE - 1)), 0u) << line;
    EXPECT_EQ(mask & (1ull << (SIGUSR1 - 1)), 0u) << line;
  }
  EXPECT_EQ(ReadWholeFile(dir.File("yes.err")), "") << "a pipeline in the spooler ends quietly";
}

}  // namespace
}  // namespace ovcurve
