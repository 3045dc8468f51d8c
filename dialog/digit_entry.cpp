#include "dialog/digit_entry.h"

#include "dialog/dialogs.h"

namespace ovcurve {

bool RunDigitEntry(Program& p, int row, int column, DigitEntry& entry) {
  for (;;) {
    PrintAt(p, row, column, entry.FieldText());
    for (;;) {
      const std::string k = WaitForKey(p);
      if (k.size() == 1 && k[0] >= '0' && k[0] <= '9') {
        entry.TypeDigit(k[0] - '0');
        break;  // show the new number
      }
      if (k == std::string(1, key::kEnter)) {
        const EnterVerdict verdict = entry.Enter();
        if (verdict == EnterVerdict::Accept) return true;
        RefusalBeep(p);
        if (verdict == EnterVerdict::RefuseAndReset) break;
        continue;
      }
      if (k == std::string(1, key::kEsc) || k == key::Extended(key::kF10)) return false;
      RefusalBeep(p);  // the field is not redrawn
    }
  }
}

}  // namespace ovcurve
