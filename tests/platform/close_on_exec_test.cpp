// Every descriptor the host backends open is closed in any program they start: a spooler
// must not hold a settings file, a job file or the event record open.
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "platform/file_store.h"
#include "platform/host/disk_file_store.h"
#include "platform/host/event_log_file.h"
#include "platform/host/printer_destinations.h"
#include "tests/support/run_program.h"

namespace ovcurve {
namespace {

std::set<int> OpenDescriptors() {
  std::set<int> fds;
  DIR* dir = ::opendir("/proc/self/fd");
  const int own = ::dirfd(dir);
  while (const dirent* e = ::readdir(dir))
    if (e->d_name[0] != '.' && std::atoi(e->d_name) != own) fds.insert(std::atoi(e->d_name));
  ::closedir(dir);
  return fds;
}

TEST(CloseOnExec, EveryDescriptorTheBackendsOpen) {
  testing::TempDir dir;
  const auto saved = std::filesystem::current_path();
  std::filesystem::current_path(dir.path());
  const std::set<int> before = OpenDescriptors();
  {
    // Each kind of descriptor held open at once: files of the file service, the event
    // record as a file and on a FIFO-like device, the three printer destinations mid-job.
    auto reading = MakeDiskFileStore();
    std::fclose(std::fopen("OLD.OV1", "w"));
    ASSERT_EQ(reading->Open("OLD.OV1", FilePurpose::ReadSequential), 0);
    auto saving = MakeDiskFileStore();
    ASSERT_EQ(saving->Open("NEW.OV1", FilePurpose::Replace), 0);
    JsonLinesFile record, direct;
    ASSERT_TRUE(record.Open("events.jsonl"));
    ASSERT_TRUE(direct.Open("/dev/null"));
    auto jobFile = *OpenPrinterDestination("");
    auto path = *OpenPrinterDestination("printer.out");
    auto spooler = *OpenPrinterDestination("|dd status=none of=spooled");
    for (auto* port : {jobFile.get(), path.get(), spooler.get()}) ASSERT_EQ(port->Write("x"), 0);

    int opened = 0;
    for (const int fd : OpenDescriptors()) {
      if (before.count(fd)) continue;
      ++opened;
      char target[256] = {};
      ::readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), target, sizeof target - 1);
      EXPECT_TRUE(::fcntl(fd, F_GETFD) & FD_CLOEXEC) << fd << " " << target;
    }
    EXPECT_GE(opened, 7);
    spooler->EndJob();
  }
  std::filesystem::current_path(saved);
}

}  // namespace
}  // namespace ovcurve
