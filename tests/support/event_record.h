#pragma once
// The record of every event of a run on a headless machine, read back as JSON Lines, and
// the texts it shows printed where.
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/event_log.h"
#include "platform/headless/headless_machine.h"
#include "tests/support/file_bytes.h"

namespace ovcurve::testing {

// The one place the tests take a run's events from. The record goes through a JSON Lines
// file beside the other temporary files for now: when platform/event_log gains its sink
// in memory, Start hands the machine that sink and Lines returns what it holds, and the
// file goes; nothing that reads events changes.
class EventRecord {
 public:
  EventRecord() {
    static int serial = 0;
    path_ = std::filesystem::temp_directory_path() /
            ("ovcurve-events-" + std::to_string(::getpid()) + "-" + std::to_string(serial++) +
             ".jsonl");
  }
  ~EventRecord() {
    std::error_code ignored;
    std::filesystem::remove(path_, ignored);
  }
  EventRecord(const EventRecord&) = delete;
  EventRecord& operator=(const EventRecord&) = delete;

  void Start(HeadlessMachine& machine) {
    log_.Open(path_.string());
    machine.SetEventLog(&log_);
  }
  // Every event so far, in order, one JSON object each.
  std::vector<std::string> Lines() const { return ReadLines(path_); }

 private:
  std::filesystem::path path_;
  EventLog log_;
};

// Every text the events show printed with its first character at (row, column), in order
// (UTF-8, as the record holds it).
inline std::vector<std::string> TextsPrintedAt(const std::vector<std::string>& events, int row,
                                               int column) {
  std::vector<std::string> out;
  const std::string where =
      "\"row\":" + std::to_string(row) + ",\"col\":" + std::to_string(column) + ",\"text\":\"";
  for (const std::string& line : events) {
    const auto at = line.find(where);
    if (line.find("\"event\":\"text\"") == std::string::npos || at == std::string::npos)
      continue;
    const auto start = at + where.size();
    out.push_back(line.substr(start, line.rfind("\"}") - start));
  }
  return out;
}

}  // namespace ovcurve::testing
