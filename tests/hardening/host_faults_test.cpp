// The built program against a hostile host: printers that go away or never answer, a disk
// that fills, a folder it may not write, settings files that are not files, odd clocks.
// Each run must end as the program says it ends, never by a signal or a hang.
#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "model/protection_settings.h"
#include "settings_file/settings_record.h"
#include "tests/support/run_program.h"

namespace ovcurve {
namespace {

using testing::ReadWholeFile;
using testing::RunProgram;
using testing::TempDir;

// The LaserJet print command from the start-up menu, then X: a job of a few hundred writes,
// more than a pipe holds.
const char kPrint[] = "1{Esc}P2{Enter}X";

int CountOf(const std::string& text, const std::string& what) {
  int n = 0;
  for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// The names in a folder other than the runner's own standard error file.
std::vector<std::string> Entries(const std::filesystem::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir))
    if (e.path().filename() != ".stderr") names.push_back(e.path().filename().string());
  return names;
}

// A program may write files of at most `bytes` bytes; a write past it fails (EFBIG) as on a
// full disk, instead of ending the program.
std::function<void()> FileSizeLimit(rlim_t bytes) {
  return [bytes] {
    ::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{bytes, bytes};
    ::setrlimit(RLIMIT_FSIZE, &limit);
  };
}

TEST(HostFaults, APrinterFifoWhoseReaderLeavesIsAPrinterFault) {
  TempDir dir;
  const std::string fifo = dir.File("printer");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0666), 0);
  // A reader that takes the first 100 bytes of the job and goes.
  const pid_t reader = ::fork();
  if (reader == 0) {
    ::alarm(60);  // never outlive a program that did not come
    const int fd = ::open(fifo.c_str(), O_RDWR);
    char buffer[100];
    for (std::size_t got = 0; got < sizeof buffer;) {
      const ssize_t n = ::read(fd, buffer + got, sizeof buffer - got);
      if (n <= 0) _exit(1);
      got += static_cast<std::size_t>(n);
    }
    _exit(0);
  }
  const auto run = RunProgram(dir.path(), {"--headless", "--keys", kPrint, "--printer", fifo,
                                           "--events", dir.File("events.jsonl")});
  int status = 0;
  ::waitpid(reader, &status, 0);
  EXPECT_EQ(run.status, 0) << "a broken pipe must not end the program";
  const std::string events = ReadWholeFile(dir.File("events.jsonl"));
  EXPECT_EQ(CountOf(events, "\"error\":25"), 1);
  EXPECT_EQ(CountOf(events, "\"error\":"), 1);
  EXPECT_NE(events.find("Printing Error"), std::string::npos);
}

// Destinations that fail within a job: each job is one error, and the run goes on.
TEST(HostFaults, AFailedJobIsOneErrorWithinTheTimeout) {
  struct Case {
    const char* name;
    std::string printer;  // "FIFO": a FIFO that nobody reads
    int error;
    const char* why;  // on standard error
  };
  const Case cases[] = {
      {"a spooler that reads nothing and ends", "|true", 25, "stopped reading"},
      {"a spooler that stops reading", "|sleep 60", 24, "took no bytes for 0.5 s"},
      {"a FIFO with no reader", "FIFO", 24, "had no reader for 0.5 s"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    std::string printer = c.printer;
    if (printer == "FIFO") {
      printer = dir.File("printer");
      ASSERT_EQ(::mkfifo(printer.c_str(), 0666), 0);
    }
    const auto run =
        RunProgram(dir.path(), {"--headless", "--keys", kPrint, "--printer", printer,
                                "--printer-timeout", "0.5", "--events", dir.File("events.jsonl")});
    EXPECT_EQ(run.status, 0);
    const std::string events = ReadWholeFile(dir.File("events.jsonl"));
    EXPECT_EQ(CountOf(events, "\"error\":"), 1) << "one error for the job, not one a write";
    EXPECT_EQ(CountOf(events, "\"error\":" + std::to_string(c.error)), 1);
    EXPECT_EQ(CountOf(run.errors, "ovcurve: printer:"), 1) << run.errors;
    EXPECT_NE(run.errors.find(c.why), std::string::npos) << run.errors;
  }
}

// print's bytes to a printer's FIFO or device as -o: a reader that stops taking them keeps
// the run waiting at most --printer-timeout, and one that goes away is said as such.
TEST(HostFaults, PrintToADeviceGivesUpWithinTheTimeout) {
  const struct {
    const char* name;
    std::size_t takes;  // bytes the reader takes before it stops (and then waits or goes)
    bool stays;
    const char* why;
  } kReaders[] = {
      {"a reader that stops reading", 100, true, "the printer fifo.prn took no bytes for 0.5 s"},
      {"a reader that goes away", 100, false, "the printer fifo.prn stopped reading the print job"},
  };
  for (const auto& r : kReaders) {
    SCOPED_TRACE(r.name);
    TempDir dir;
    ASSERT_EQ(RunProgram(dir.path(), {"--headless", "--keys", "1{Esc}SMOTOR{Enter}X"}).status, 0);
    const std::string fifo = dir.File("fifo.prn");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0666), 0);
    const pid_t reader = ::fork();
    if (reader == 0) {
      ::alarm(20);  // never outlive the test
      const int fd = ::open(fifo.c_str(), O_RDONLY);
      // The smallest pipe, so that the job is larger than what the kernel holds for it.
      ::fcntl(fd, F_SETPIPE_SZ, 4096);
      std::string taken(r.takes, '\0');
      for (std::size_t got = 0; got < r.takes;) {
        const ssize_t n = ::read(fd, taken.data() + got, r.takes - got);
        if (n <= 0) _exit(1);
        got += static_cast<std::size_t>(n);
      }
      if (r.stays) ::pause();
      _exit(0);
    }
    const auto run = RunProgram(dir.path(),
                                {"print", "MOTOR.OV1", "--printer", "laserjet", "-o", "fifo.prn",
                                 "--printer-timeout", "0.5"},
                                [] { ::alarm(20); });
    ::kill(reader, SIGKILL);
    ::waitpid(reader, nullptr, 0);
    EXPECT_EQ(run.status, 1) << run.errors;
    EXPECT_NE(run.errors.find(r.why), std::string::npos) << run.errors;
  }
}

// A loopback port of the test's own: one where nothing listens, so that a connection is
// refused, or one that takes connections and never answers them, as a stopped cupsd does.
class LoopbackPort {
 public:
  explicit LoopbackPort(bool listening) : fd_(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof at;
    if (::bind(fd_, reinterpret_cast<sockaddr*>(&at), size) != 0 ||
        (listening && ::listen(fd_, 16) != 0) ||
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&at), &size) != 0)
      return;
    port_ = ntohs(at.sin_port);
  }
  ~LoopbackPort() { ::close(fd_); }
  int Port() const { return port_; }

 private:
  int fd_;
  int port_ = 0;
};

TEST(HostFaults, ACupsServerOutOfReachIsSaidWithinTheTimeout) {
  TempDir dir;
  ASSERT_EQ(RunProgram(dir.path(), {"--headless", "--keys", "1{Esc}SMOTOR{Enter}X"}).status, 0);
  const struct {
    const char* name;
    bool listening;
    const char* why;
  } kServers[] = {
      {"nothing listens", false, "(no connection could be made)"},
      {"it takes the connection and never answers", true, "(it did not answer for 0.5 s)"},
  };
  for (const auto& server : kServers) {
    SCOPED_TRACE(server.name);
    const LoopbackPort port(server.listening);
    ASSERT_NE(port.Port(), 0);
    const std::string address = "127.0.0.1:" + std::to_string(port.Port());
    const auto atServer = [&] {
      ::alarm(30);  // a wait that is not bounded ends the run by a signal
      ::setenv("CUPS_SERVER", address.c_str(), 1);
    };
    const auto run = RunProgram(dir.path(),
                                {"--headless", "--keys", kPrint, "--printer", "cups:office",
                                 "--printer-timeout", "0.5", "--events", dir.File("events.jsonl")},
                                atServer);
    EXPECT_EQ(run.status, 0) << run.errors;
    const std::string events = ReadWholeFile(dir.File("events.jsonl"));
    EXPECT_NE(events.find("\"error\":24"), std::string::npos) << "a printer that is not ready";
    EXPECT_EQ(CountOf(run.errors, "not ready"), 1) << run.errors;
    EXPECT_NE(run.errors.find("ovcurve: the printer office is not ready: cannot reach the CUPS "
                              "server " +
                              address + " " + server.why),
              std::string::npos)
        << run.errors;
    // print takes the same timeout: the server that never answers is given up within it.
    const auto print = RunProgram(dir.path(),
                                  {"print", "MOTOR.OV1", "--printer", "epson", "--cups", "office",
                                   "--printer-timeout", "0.5"},
                                  atServer);
    EXPECT_EQ(print.status, 1);
    EXPECT_NE(print.errors.find("cannot reach the CUPS server " + address + " " + server.why),
              std::string::npos)
        << print.errors;
  }
}

TEST(HostFaults, TheTimeoutIsAnOptionOfSecondsOnly) {
  TempDir dir;
  for (const char* bad : {"-1", "1e3", " 5", "inf", "5s", "", "86401"})
    EXPECT_EQ(
        RunProgram(dir.path(), {"--headless", "--printer-timeout", bad, "--keys", "4"}).status, 64)
        << bad;
  for (const char* good : {"0", "30", "2.5"})
    EXPECT_EQ(
        RunProgram(dir.path(), {"--headless", "--printer-timeout", good, "--keys", "4"}).status, 0)
        << good;
}

TEST(HostFaults, AJobFileThatCannotBeWrittenWholeLeavesNothing) {
  TempDir dir;
  const auto run = RunProgram(dir.path(), {"--headless", "--keys", kPrint}, FileSizeLimit(2000));
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{}) << "no partial job, no temporary file";
}

TEST(HostFaults, AnEventRecordThatCannotBeWrittenWholeIsALostOutput) {
  {
    const auto run =
        RunProgram(TempDir().path(), {"--headless", "--keys", "4", "--events", "/dev/full"});
    EXPECT_EQ(run.status, 4);
    EXPECT_NE(run.errors.find("cannot write the event record /dev/full"), std::string::npos);
  }
  // A disk that fills part-way: an earlier record stays as it was, not cut short.
  TempDir dir;
  const std::string earlier = "{\"t\":0.0000,\"event\":\"end\",\"status\":0,\"reason\":\"exit\"}\n";
  std::ofstream(dir.File("events.jsonl")) << earlier;
  const auto run =
      RunProgram(dir.path(), {"--headless", "--keys", "1{Esc}X", "--events", "events.jsonl"},
                 FileSizeLimit(4096));
  EXPECT_EQ(run.status, 4);
  EXPECT_TRUE(ReadWholeFile(dir.File("events.jsonl")) == earlier);
  EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{"events.jsonl"});
}

TEST(HostFaults, ASaveInAFolderItMayNotWriteSaysWhy) {
  if (!testing::OrdinaryUserCanRunTheProgram())
    GTEST_SKIP() << "an ordinary user cannot reach " << OVCURVE_BINARY;
  TempDir dir;
  const std::string old = "the settings of another motor";  // the save would write others
  std::ofstream(dir.File("MOTOR.OV1"), std::ios::binary) << old;
  ::chmod(dir.File("MOTOR.OV1").c_str(), 0666);  // the file itself may be written
  std::function<void()> readOnlyFolder;
  if (::geteuid() == 0) {
    // The superuser writes any folder: the run is made as an ordinary user instead.
    ::chmod(dir.path().c_str(), 0755);
    readOnlyFolder = testing::AsOrdinaryUser;
  } else {
    ::chmod(dir.path().c_str(), 0555);
  }
  const auto run =
      RunProgram(dir.path(), {"--headless", "--keys", "1{Esc}SMOTOR{Enter}X"}, readOnlyFolder);
  ::chmod(dir.path().c_str(), 0700);
  ASSERT_NE(run.status, 126) << "could not become an ordinary user";
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.errors.find("the folder is not writable; a save needs to create its new file "
                            "beside MOTOR.OV1"),
            std::string::npos)
      << run.errors;
  EXPECT_EQ(ReadWholeFile(dir.File("MOTOR.OV1")), old) << "the file is never rewritten in place";
}

TEST(HostFaults, PrintReadsTheSettingsFileAsTheLoadCommandDoes) {
  TempDir dir;
  ProtectionSettings defaults;
  SetDefaultSettings(defaults);
  std::ofstream(dir.File("lower.ov1"), std::ios::binary) << EncodeSettingsFile(defaults);
  std::filesystem::create_symlink("L.OV1", dir.File("L.OV1"));
  std::filesystem::create_directory(dir.File("DIR.OV1"));
  ASSERT_EQ(::mkfifo(dir.File("PIPE.OV1").c_str(), 0666), 0);
  struct Case {
    const char* file;
    int status;
  };
  const Case cases[] = {
      {"lower", 0},      // the extension left out, the name in another case
      {"LOWER.OV1", 0},  //
      {"L.OV1", 1},      // a link to itself
      {"DIR.OV1", 1},    // a folder
      {"PIPE.OV1", 1},   // a FIFO: not waited on
      {"/dev/zero", 1},  // a device without an end: not read
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const auto run =
        RunProgram(dir.path(), {"print", c.file, "--printer", "epson", "-o", "out.prn"});
    EXPECT_EQ(run.status, c.status) << run.errors;
    if (c.status != 0) {
      EXPECT_NE(run.errors.find("cannot read"), std::string::npos) << run.errors;
    }
  }
}

TEST(HostFaults, TheClockIsTwoDigitsEach) {
  TempDir dir;
  for (const char* bad : {" 9: 0: 0", "+1:+2:+3", "-1:00:00", "9:00:000", "09:00:0x"})
    EXPECT_EQ(RunProgram(dir.path(), {"--headless", "--clock", bad, "--keys", "4"}).status, 64)
        << bad;
  EXPECT_EQ(RunProgram(dir.path(), {"--headless", "--clock", "23:59:59", "--keys", "4"}).status, 0);
}

}  // namespace
}  // namespace ovcurve
