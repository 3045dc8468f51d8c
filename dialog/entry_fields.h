#pragma once
// The entry fields of the dialogs: numbers typed in place in the settings panel, the file
// name of the L and S dialogs, and the Y/N answer to a warning.
#include <cstdint>
#include <string>

#include "session/program.h"

namespace ovcurve {

// A current shown and typed as whole percent of FLA (the stored multiple times 100).
enum class PercentField { FourColumns, ThreeColumns };  // columns 31-34, 32-34
// A delay shown and typed as the value itself.
enum class WholeField { TwoColumns, ThreeColumns };  // columns 33-34, 32-34

struct NumberFieldShape {
  int width;
  int column;
  const char* picture;
};
NumberFieldShape ShapeOf(PercentField field);
NumberFieldShape ShapeOf(WholeField field);

// Edits value in place on `row`, ending in column 34. The value changes only when Enter is
// pressed on a number from lowest to highest (in entry units); Esc or F10 leave it as it
// was. Either way the field ends showing the value in white.
void EditNumber(Program& p, PercentField field, float& value, std::int16_t lowest,
                std::int16_t highest, int row);
void EditNumber(Program& p, WholeField field, std::int16_t& value, std::int16_t lowest,
                std::int16_t highest, int row);

// The file name field of the L and S dialogs, editing `name` in place: up to 8 capitals and
// digits; empty after Esc.
void EditFileName(Program& p, std::string& name);
// The file name field as a finished entry leaves it, showing `name`.
void ShowFileName(Program& p, const std::string& name);

// Waits for a key: yes for Y or y, no for anything else. Nothing is echoed.
bool AskConfirm(Program& p);

}  // namespace ovcurve
