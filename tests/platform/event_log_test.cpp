// The event record: the JSON Lines every record kind becomes, and the file that holds it
// whole or not at all.
#include "platform/event_log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/host/event_log_file.h"
#include "tests/support/run_program.h"

namespace ovcurve {
namespace {

using testing::ReadWholeFile;
using testing::TempDir;

// Every kind of record, once.
void RecordEachKind(EventLog& log) {
  log.Mode(32400, "VGA");
  log.Text(32400.0549, 12, 22, "Error #6 \"quoted\" \\ \t\x01 \xE2\x95\x94");
  log.Beep(32400.1099, 600, 1);
  log.Error(32400.1648, 25);
  log.Pause(32401, 2);
  log.End(32403.25, 0, "exit");
}

// The lines that scripts read: their bytes may never change.
const char kEachKind[] =
    "{\"t\":32400.0000,\"event\":\"mode\",\"mode\":\"VGA\"}\n"
    "{\"t\":32400.0549,\"event\":\"text\",\"row\":12,\"col\":22,\"text\":\"Error #6 \\\"quoted\\\" "
    "\\\\ \\t\\u0001 \xE2\x95\x94\"}\n"
    "{\"t\":32400.1099,\"event\":\"beep\",\"hz\":600,\"ticks\":1}\n"
    "{\"t\":32400.1648,\"event\":\"error\",\"error\":25}\n"
    "{\"t\":32401.0000,\"event\":\"pause\",\"seconds\":2}\n"
    "{\"t\":32403.2500,\"event\":\"end\",\"status\":0,\"reason\":\"exit\"}\n";

TEST(EventLog, EachRecordIsOneJsonLine) {
  MemoryEventSink memory;
  EventLog log(memory);
  RecordEachKind(log);
  EXPECT_EQ(memory.Text(), kEachKind);
}

TEST(EventLog, AFileGetsTheRecordWholeAtTheEnd) {
  TempDir dir;
  const std::string path = dir.File("events.jsonl");
  std::ofstream(path) << "an earlier run's record\n";
  {
    JsonLinesFile file;
    ASSERT_TRUE(file.Open(path));
    EventLog log(file);
    RecordEachKind(log);
    EXPECT_EQ(ReadWholeFile(path), "an earlier run's record\n") << "nothing until the end";
    ASSERT_TRUE(file.Finish());
  }
  EXPECT_EQ(ReadWholeFile(path), kEachKind);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                          std::filesystem::directory_iterator()),
            1)
      << "no temporary file is left";
  {
    // A run that never finished its record leaves the file as it was.
    JsonLinesFile file;
    ASSERT_TRUE(file.Open(path));
    file.Take("{\"t\":0.0000,\"event\":\"beep\",\"hz\":600,\"ticks\":1}\n");
  }
  EXPECT_EQ(ReadWholeFile(path), kEachKind);
}

TEST(EventLog, ADeviceIsWrittenAsTheRunGoesAndALostLineIsTold) {
  JsonLinesFile null;
  ASSERT_TRUE(null.Open("/dev/null"));
  null.Take("{}\n");
  EXPECT_TRUE(null.Finish());
  JsonLinesFile full;
  ASSERT_TRUE(full.Open("/dev/full"));
  full.Take("{}\n");
  const auto lost = full.Finish();
  ASSERT_FALSE(lost);
  EXPECT_EQ(lost.Reason(), "cannot write the event record /dev/full: No space left on device");
}

}  // namespace
}  // namespace ovcurve
