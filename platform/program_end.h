#pragma once
// Ending the program unwinds to main() as this exception, which carries the exit status.
#include <string>

namespace ovcurve {

// The exit statuses of a run, for scripts that tell the ways a run ends apart.
constexpr int kCleanEndStatus = 0;       // X, Esc or Quit
constexpr int kFatalErrorStatus = 1;     // a run-time error the program cannot carry on after
constexpr int kNoDisplayStatus = 2;      // no window could be opened
constexpr int kKeysExhaustedStatus = 3;  // the scripted keys ran out while a key was awaited
// A run that ended well but lost an output it was asked for (a screenshot, the screen text,
// the event record): it must not look like a clean one.
constexpr int kLostOutputStatus = 4;

struct ProgramEnd {
  int status;          // one of the statuses above
  std::string reason;  // "exit", "quit", "fatal" or "keys-exhausted"
};

}  // namespace ovcurve
