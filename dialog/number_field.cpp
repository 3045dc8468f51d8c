#include <string>

#include "dialog/dialogs.h"
#include "dialog/entry_fields.h"
#include "dialog/entry_number.h"

namespace ovcurve {

NumberFieldShape ShapeOf(PercentField field) {
  return field == PercentField::FourColumns ? NumberFieldShape{4, 31, "####"}
                                            : NumberFieldShape{3, 32, "###"};
}

NumberFieldShape ShapeOf(WholeField field) {
  return field == WholeField::TwoColumns ? NumberFieldShape{2, 33, "##"}
                                         : NumberFieldShape{3, 32, "###"};
}

namespace {

// Runs the field until Enter on an acceptable number (returned) or Esc / F10 (nothing).
bool RunNumberField(Program& p, const NumberFieldShape& shape, EntryNumber& n,
                    std::int16_t lowest, std::int16_t highest, int row) {
  UseColor(p, 14);
  for (;;) {
    PrintAt(p, row, shape.column, n.FieldText(shape.width));
    for (;;) {
      const std::string k = WaitForKey(p);
      if (k.size() == 1 && k[0] >= '0' && k[0] <= '9') {
        n = n.TypeDigit(k[0] - '0', shape.width);
        break;  // show the new number
      }
      if (k.size() == 1 && k[0] == key::kEnter) {
        if (n.InRange(lowest, highest)) return true;
        RefusalBeep(p);  // the refused number stays on show
        continue;
      }
      if ((k.size() == 1 && k[0] == key::kEsc) || k == key::Extended(key::kF10)) return false;
      RefusalBeep(p);
    }
  }
}

}  // namespace

void EditNumber(Program& p, PercentField field, float& value, std::int16_t lowest,
                std::int16_t highest, int row) {
  const NumberFieldShape shape = ShapeOf(field);
  EntryNumber n = EntryNumber::FromFloat(value * 100.0f);
  if (RunNumberField(p, shape, n, lowest, highest, row)) value = n.PercentToMultiple();
  UseColor(p, 15);
  p.io.LocateCursor(row, shape.column);
  p.io.PrintUsing(shape.picture, static_cast<double>(value * 100.0f));
}

void EditNumber(Program& p, WholeField field, std::int16_t& value, std::int16_t lowest,
                std::int16_t highest, int row) {
  const NumberFieldShape shape = ShapeOf(field);
  EntryNumber n = EntryNumber::FromWhole(value);
  // An accepted number lies within two 16-bit bounds, so its whole value fits.
  if (RunNumberField(p, shape, n, lowest, highest, row))
    value = static_cast<std::int16_t>(n.RoundedWhole());
  UseColor(p, 15);
  p.io.LocateCursor(row, shape.column);
  p.io.PrintUsing(shape.picture, value);
}

}  // namespace ovcurve
