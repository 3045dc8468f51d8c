#pragma once
// The record of every event of a run on a headless machine, read back line by line, and
// the texts it shows printed where.
#include <string>
#include <vector>

#include "platform/event_log.h"
#include "platform/headless/headless_machine.h"

namespace ovcurve::testing {

// The one place the tests take a run's events from: the record kept in memory.
class EventRecord {
 public:
  EventRecord() = default;
  EventRecord(const EventRecord&) = delete;
  EventRecord& operator=(const EventRecord&) = delete;

  void Start(HeadlessMachine& machine) { machine.SetEventLog(&log_); }
  // Every event so far, in order, one JSON object each.
  std::vector<std::string> Lines() const {
    std::vector<std::string> lines;
    const std::string& text = sink_.Text();
    std::size_t start = 0;
    while (start < text.size()) {
      const auto end = text.find('\n', start);
      if (end == std::string::npos) {
        lines.push_back(text.substr(start));
        break;
      }
      lines.push_back(text.substr(start, end - start));
      start = end + 1;
    }
    return lines;
  }

 private:
  MemoryEventSink sink_;
  EventLog log_{sink_};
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
    if (line.find("\"event\":\"text\"") == std::string::npos || at == std::string::npos) continue;
    const auto start = at + where.size();
    out.push_back(line.substr(start, line.rfind("\"}") - start));
  }
  return out;
}

}  // namespace ovcurve::testing
