#include "shell/print_fields.h"

#include "dialog/digit_entry.h"
#include "session/color_scheme.h"

namespace ovcurve {
namespace {

std::int32_t Modulus(const PrintField& field) {
  std::int32_t m = 1;
  for (int i = 0; i < field.digits; ++i) m *= 10;
  return m;
}

}  // namespace

std::int32_t ShiftInDigit(const PrintField& field, std::int32_t entry, int digit) {
  const std::int32_t modulus = Modulus(field);
  // The digit goes in before the remainder is taken, so typing `digits` digits always
  // leaves exactly the number typed.
  return (entry % modulus * 10 + digit) % modulus;
}

std::string DigitFieldText(const PrintField& field, std::int32_t entry) {
  std::string text = HundredthsText(entry % Modulus(field));
  // The digits and the point.
  const auto width = static_cast<std::size_t>(field.digits) + 1;
  if (text.size() < width) text.insert(0, width - text.size(), '0');
  return text;
}

namespace {

// The entry of a print dialog field: Enter on a value out of range puts the reset value on
// show.
class PrintEntry final : public DigitEntry {
 public:
  explicit PrintEntry(const PrintField& field) : field_(field), entry_(field.startUp) {}
  std::string FieldText() const override { return DigitFieldText(field_, entry_); }
  void TypeDigit(int digit) override { entry_ = ShiftInDigit(field_, entry_, digit); }
  EnterVerdict Enter() override {
    if (InRange(field_, entry_)) return EnterVerdict::Accept;
    entry_ = field_.reset;
    return EnterVerdict::RefuseAndReset;
  }
  std::int32_t Value() const { return entry_; }

 private:
  const PrintField& field_;
  std::int32_t entry_;
};

}  // namespace

std::optional<std::int32_t> EditDigitField(Program& p, const PrintField& field) {
  PrintEntry entry(field);
  if (!RunDigitEntry(p, field.row, field.column, entry)) return std::nullopt;
  UseColor(p, kValueColor);
  PrintAt(p, field.row, field.column, entry.FieldText(), field.endsLine);
  return entry.Value();
}

}  // namespace ovcurve
