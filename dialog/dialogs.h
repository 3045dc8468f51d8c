#pragma once
// The small building blocks every dialog is made of.
#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "session/program.h"

namespace ovcurve {

// Where a dialog's box stands: the row and column of its top-left corner, its height and
// width, in character cells.
struct DialogBox {
  int row, column, height, width;
  // The first row inside the frame, where a box's text begins.
  constexpr int FirstRow() const { return row + 1; }
};

// A box framed with double lines in the current colour, blank inside.
void DrawDoubleBox(Program& p, const DialogBox& box);

// A dialog's box, framed in the box colour, and its lines in the prompt colour, one a row
// from the first row inside the frame, each at `column`. The prompt colour stays set.
void ShowDialogBox(Program& p, const DialogBox& box, int column,
                   std::initializer_list<std::string_view> lines);

// Returns after that many seconds of the clock; ends even when the pause spans midnight.
void Pause(Program& p, int seconds);

// The refusal beep: 600 Hz for one clock tick.
void RefusalBeep(Program& p);

// Polls the keyboard until a key arrives.
std::string WaitForKey(Program& p);

// Upper-cases ASCII letters only; extended keys pass unchanged.
std::string UpperCaseKey(std::string key);

}  // namespace ovcurve
