#pragma once
// Ending the program unwinds to main() as this exception, which carries the exit status.
#include <string>

namespace ovcurve {

struct ProgramEnd {
  int status;          // 0 after X, Esc or Quit; 1 fatal error; 3 scripted keys ran out
  std::string reason;  // "exit", "quit", "fatal" or "keys-exhausted"
};

}  // namespace ovcurve
