#include "platform/headless/headless_machine.h"

#include <cstdio>

#include "platform/headless/png_writer.h"
#include "platform/program_end.h"

namespace ovcurve {

HeadlessMachine::HeadlessMachine(std::vector<ScriptItem> script, double startSeconds,
                                 std::unique_ptr<FileStore> files,
                                 std::unique_ptr<PrinterPort> printer)
    : Services(std::move(files), std::move(printer)),
      script_(script.begin(), script.end()),
      startSeconds_(startSeconds) {}

void HeadlessMachine::Type(const std::string& keys) {
  std::string problem;
  if (auto items = ParseKeyScript(keys, problem)) Append(std::move(*items));
}

void HeadlessMachine::Append(std::vector<ScriptItem> items) {
  for (auto& item : items) script_.push_back(std::move(item));
}

void HeadlessMachine::Capture(const ScriptItem& item) {
  const bool ok = item.kind == ScriptItem::Kind::Shot ? WriteScreenshotPng(screen_, item.file)
                                                      : WriteScreenText(screen_, item.file);
  if (!ok) {
    std::fprintf(stderr, "ovcurve: cannot write %s\n", item.file.c_str());
    captureFailed_ = true;
  }
}

std::string HeadlessMachine::PollKey() {
  // A key is handed over only once the program has shown that it waits (an empty answer),
  // unless it was typed ahead.
  if (!script_.empty() && script_.front().kind == ScriptItem::Kind::Key &&
      (waiting_ || script_.front().ahead)) {
    std::string k = script_.front().key;
    script_.pop_front();
    waiting_ = false;
    return k;
  }
  // Answering "nothing waiting": the program now waits, which is when captures are taken.
  while (!script_.empty() && script_.front().kind != ScriptItem::Kind::Key) {
    Capture(script_.front());
    script_.pop_front();
  }
  if (script_.empty()) EndProgram(kKeysExhaustedStatus, "keys-exhausted");
  waiting_ = true;
  ++ticks_;
  return {};
}

void HeadlessMachine::Sound(int, int) { ++beeps_; }

double HeadlessMachine::TimerSeconds() {
  ++ticks_;
  return ClockSeconds();
}

double HeadlessMachine::ClockSeconds() { return startSeconds_ + ticks_ / kTicksPerSecond; }

}  // namespace ovcurve
