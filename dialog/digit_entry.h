#pragma once
// The key loop every number field of the dialogs runs: digits change the number on show,
// Enter offers it, Esc or F10 leave, any other key only beeps.
#include <string>

#include "session/program.h"

namespace ovcurve {

// What Enter does with the number on show.
enum class EnterVerdict {
  Accept,
  Refuse,          // a beep; the refused number stays on show
  RefuseAndReset,  // a beep; the field shows the value the entry was reset to
};

// The number a field edits, as the field shows it.
class DigitEntry {
 public:
  virtual std::string FieldText() const = 0;
  virtual void TypeDigit(int digit) = 0;
  virtual EnterVerdict Enter() = 0;

 protected:
  ~DigitEntry() = default;
};

// Shows the entry at `row`, `column` in the current colour and runs its keys: true once
// Enter is accepted, false after Esc or F10. The field is shown again after each digit and
// after a reset; the accepted value is left for the caller to show.
bool RunDigitEntry(Program& p, int row, int column, DigitEntry& entry);

}  // namespace ovcurve
