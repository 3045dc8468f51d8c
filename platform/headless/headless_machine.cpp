#include "platform/headless/headless_machine.h"

#include <cstdio>

#include "platform/headless/png_writer.h"
#include "platform/program_end.h"

namespace ovcurve {

HeadlessMachine::HeadlessMachine(std::vector<ScriptItem> script, double startSeconds,
                                 std::unique_ptr<FileStore> files,
                                 std::unique_ptr<PrinterPort> printer)
    : Services(std::move(files), std::move(printer)), keys_(std::move(script), startSeconds) {}

void HeadlessMachine::Type(const std::string& keys) {
  std::string problem;
  if (auto items = ParseKeyScript(keys, problem)) Append(std::move(*items));
}

void HeadlessMachine::Append(std::vector<ScriptItem> items) { keys_.Append(std::move(items)); }

void HeadlessMachine::Capture(const ScriptItem& item) {
  const auto written = item.kind == ScriptItem::Kind::Shot ? WriteScreenshotPng(screen_, item.file)
                                                           : WriteScreenText(screen_, item.file);
  if (!written) {
    std::fprintf(stderr, "ovcurve: %s\n", written.Reason().c_str());
    captureFailed_ = true;
  }
}

std::string HeadlessMachine::PollKey() {
  auto answer = keys_.Poll([this](const ScriptItem& item) { Capture(item); });
  if (!answer) EndProgram(kKeysExhaustedStatus, "keys-exhausted");
  return *answer;
}

void HeadlessMachine::Sound(int, int) { ++beeps_; }

double HeadlessMachine::TimerSeconds() { return keys_.ReadTimer(); }

double HeadlessMachine::ClockSeconds() { return keys_.Clock(); }

}  // namespace ovcurve
