#include "platform/event_log.h"

#include <cstdio>

namespace ovcurve {

std::string JsonString(std::string_view s) {
  std::string out = "\"";
  for (unsigned char c : s) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", c);
          out += buf;
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  return out + "\"";
}

void EventLog::Line(double t, const std::string& rest) {
  std::string line(static_cast<std::size_t>(std::snprintf(nullptr, 0, "{\"t\":%.4f,", t)), '\0');
  std::snprintf(line.data(), line.size() + 1, "{\"t\":%.4f,", t);
  sink_.Take(line + rest + "}\n");
}

void EventLog::Beep(double t, int hz, int ticks) {
  Line(t,
       "\"event\":\"beep\",\"hz\":" + std::to_string(hz) + ",\"ticks\":" + std::to_string(ticks));
}
void EventLog::Mode(double t, const char* mode) {
  Line(t, std::string("\"event\":\"mode\",\"mode\":") + JsonString(mode));
}
void EventLog::Error(double t, int number) {
  Line(t, "\"event\":\"error\",\"error\":" + std::to_string(number));
}
void EventLog::Text(double t, int row, int column, std::string_view utf8) {
  Line(t, "\"event\":\"text\",\"row\":" + std::to_string(row) +
              ",\"col\":" + std::to_string(column) + ",\"text\":" + JsonString(utf8));
}
void EventLog::Pause(double t, int seconds) {
  Line(t, "\"event\":\"pause\",\"seconds\":" + std::to_string(seconds));
}
void EventLog::End(double t, int status, std::string_view reason) {
  Line(t, "\"event\":\"end\",\"status\":" + std::to_string(status) +
              ",\"reason\":" + JsonString(reason));
}

}  // namespace ovcurve
