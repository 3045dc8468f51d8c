#pragma once
// The program-wide handler of run-time errors.
#include "session/program.h"

namespace ovcurve {

// True for the errors a command reports itself (recorded in lastDeviceError); every other
// error ends the program.
bool IsRecoverableError(int number);

// Recoverable errors are recorded and control returns to the step after the failed one;
// any other error shows the error box, waits 2 s, returns to text mode and ends the run.
void HandleRuntimeError(Program& p, int number);

// Installs HandleRuntimeError as the trap of p's services.
void InstallErrorTrap(Program& p);

}  // namespace ovcurve
