#pragma once
// A JSON Lines record of what a run did, for tests and automation: one JSON object a line,
// handed to a sink that keeps it (a file, or memory for tests).
#include <string>
#include <string_view>

namespace ovcurve {

// Where the record's lines go.
class EventSink {
 public:
  virtual ~EventSink() = default;
  // One whole line, its line feed included.
  virtual void Take(std::string_view line) = 0;
};

// The record in memory.
class MemoryEventSink final : public EventSink {
 public:
  void Take(std::string_view line) override { text_.append(line); }
  const std::string& Text() const { return text_; }

 private:
  std::string text_;
};

class EventLog {
 public:
  explicit EventLog(EventSink& sink) : sink_(sink) {}
  EventLog(const EventLog&) = delete;
  EventLog& operator=(const EventLog&) = delete;

  void Beep(double t, int hz, int ticks);
  void Mode(double t, const char* mode);
  void Error(double t, int number);
  void Text(double t, int row, int column, std::string_view utf8);
  void Pause(double t, int seconds);
  void End(double t, int status, std::string_view reason);

 private:
  void Line(double t, const std::string& rest);
  EventSink& sink_;
};

// A JSON string literal of UTF-8 text.
std::string JsonString(std::string_view utf8);

}  // namespace ovcurve
