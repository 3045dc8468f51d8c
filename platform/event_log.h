#pragma once
// A JSON Lines record of what a run did, for tests and automation.
#include <cstdio>
#include <string>
#include <string_view>

namespace ovcurve {

class EventLog {
 public:
  EventLog() = default;
  ~EventLog();
  EventLog(const EventLog&) = delete;
  EventLog& operator=(const EventLog&) = delete;

  bool Open(const std::string& path);
  bool IsOpen() const { return file_ != nullptr; }

  void Beep(double t, int hz, int ticks);
  void Mode(double t, const char* mode);
  void Error(double t, int number);
  void Text(double t, int row, int column, std::string_view utf8);
  void Pause(double t, int seconds);
  void End(double t, int status, std::string_view reason);

 private:
  void Line(double t, const std::string& rest);
  std::FILE* file_ = nullptr;
};

// A JSON string literal of UTF-8 text.
std::string JsonString(std::string_view utf8);

}  // namespace ovcurve
