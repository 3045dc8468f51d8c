#include "platform/headless/headless_machine.h"

#include <cstdio>

#include "errors/shown_text.h"
#include "platform/headless/png_writer.h"
#include "platform/program_end.h"

namespace ovcurve {

HeadlessMachine::HeadlessMachine(KeyScript script, double startSeconds,
                                 std::unique_ptr<FileStore> files,
                                 std::unique_ptr<PrinterPort> printer)
    : Services(std::move(files), std::move(printer)), keys_(std::move(script), startSeconds) {}

void HeadlessMachine::Type(const std::string& keys) {
  if (auto more = ParseKeyScript(keys)) Append(*more);
}

void HeadlessMachine::Append(const KeyScript& more) { keys_.Append(more); }

void HeadlessMachine::Capture(const ScriptItem& item) {
  const auto written = item.kind == ScriptItem::Kind::Shot ? WriteScreenshotPng(screen_, item.file)
                                                           : WriteScreenText(screen_, item.file);
  if (!written) {
    // The name is the script's: its control characters are not the terminal's business.
    std::fprintf(stderr, "ovcurve: %s\n", ShownText(written.Reason()).c_str());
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
