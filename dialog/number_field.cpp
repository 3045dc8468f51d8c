#include <string>

#include "dialog/dialogs.h"
#include "dialog/digit_entry.h"
#include "dialog/entry_fields.h"
#include "dialog/entry_number.h"
#include "session/color_scheme.h"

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

// An entry number in a field of the settings panel: Enter accepts a number from lowest to
// highest and leaves any other on show.
class PanelEntry final : public DigitEntry {
 public:
  PanelEntry(const NumberFieldShape& shape, EntryNumber& n, std::int16_t lowest,
             std::int16_t highest)
      : shape_(shape), n_(n), lowest_(lowest), highest_(highest) {}
  std::string FieldText() const override { return n_.FieldText(shape_.width); }
  void TypeDigit(int digit) override { n_ = n_.TypeDigit(digit, shape_.width); }
  EnterVerdict Enter() override {
    return n_.InRange(lowest_, highest_) ? EnterVerdict::Accept : EnterVerdict::Refuse;
  }

 private:
  const NumberFieldShape& shape_;
  EntryNumber& n_;
  std::int16_t lowest_, highest_;
};

// Runs the field until Enter on an acceptable number (true) or Esc / F10 (false).
bool RunNumberField(Program& p, const NumberFieldShape& shape, EntryNumber& n, std::int16_t lowest,
                    std::int16_t highest, int row) {
  UseColor(p, kEntryColor);
  PanelEntry entry(shape, n, lowest, highest);
  return RunDigitEntry(p, row, shape.column, entry);
}

}  // namespace

void EditNumber(Program& p, PercentField field, float& value, std::int16_t lowest,
                std::int16_t highest, int row) {
  const NumberFieldShape shape = ShapeOf(field);
  EntryNumber n = EntryNumber::FromFloat(value * 100.0f);
  if (RunNumberField(p, shape, n, lowest, highest, row)) value = n.PercentToMultiple();
  UseColor(p, kValueColor);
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
  UseColor(p, kValueColor);
  p.io.LocateCursor(row, shape.column);
  p.io.PrintUsing(shape.picture, value);
}

}  // namespace ovcurve
