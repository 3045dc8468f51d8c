#pragma once
// The machine for tests and automation: no window, no sound device, keys from a script and a
// virtual clock that never waits in real time, so the same run always gives the same output.
#include <memory>
#include <string>

#include "platform/headless/key_script.h"
#include "platform/services.h"

namespace ovcurve {

class HeadlessMachine : public Services {
 public:
  // startSeconds: the virtual clock's reading at the start, in seconds since midnight.
  HeadlessMachine(KeyScript script, double startSeconds, std::unique_ptr<FileStore> files,
                  std::unique_ptr<PrinterPort> printer);

  // Adds keys typed later (for tests that drive the machine step by step); a script that
  // does not parse adds nothing.
  void Type(const std::string& keys);
  void Append(const KeyScript& more);

  int BeepCount() const { return beeps_; }
  // Virtual seconds passed since the start.
  double ElapsedSeconds() const { return keys_.ElapsedSeconds(); }
  bool ScriptDone() const { return keys_.Done(); }
  // True when a {shot} or {text} of the script could not be written.
  bool CaptureFailed() const { return captureFailed_; }

 protected:
  std::string PollKey() override;
  void Sound(int hz, int ticks) override;
  double TimerSeconds() override;
  double ClockSeconds() override;

 private:
  void Capture(const ScriptItem& item);

  ScriptedKeyboard keys_;
  int beeps_ = 0;
  bool captureFailed_ = false;
};

}  // namespace ovcurve
