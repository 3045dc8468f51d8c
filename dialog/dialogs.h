#pragma once
// The small building blocks every dialog is made of.
#include <cstdint>

#include "session/program.h"

namespace ovcurve {

// A box framed with double lines in the current colour, blank inside; row and column of
// its top-left corner, height and width in character cells.
void DrawDoubleBox(Program& p, int row, int column, int height, int width);

// Returns after that many seconds of the clock; ends even when the pause spans midnight.
void Pause(Program& p, int seconds);

// The refusal beep: 600 Hz for one clock tick.
void RefusalBeep(Program& p);

// Polls the keyboard until a key arrives.
std::string WaitForKey(Program& p);

// Upper-cases ASCII letters only; extended keys pass unchanged.
std::string UpperCaseKey(std::string key);

}  // namespace ovcurve
