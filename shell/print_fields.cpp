#include "shell/print_fields.h"

#include "dialog/digit_entry.h"
#include "session/color_scheme.h"

namespace ovcurve {
namespace {

std::int32_t Modulus(const DigitField& field) {
  std::int32_t m = 1;
  for (int i = 0; i < field.digits; ++i) m *= 10;
  return m;
}

}  // namespace

std::int32_t ShiftInDigit(const DigitField& field, std::int32_t entry, int digit) {
  const std::int32_t modulus = Modulus(field);
  // The digit goes in before the remainder is taken, so typing `digits` digits always
  // leaves exactly the number typed.
  return (entry % modulus * 10 + digit) % modulus;
}

std::string DigitFieldText(const DigitField& field, std::int32_t entry) {
  std::string digits = std::to_string(entry % Modulus(field));
  if (static_cast<int>(digits.size()) < field.digits)
    digits.insert(0, static_cast<std::size_t>(field.digits) - digits.size(), '0');
  return digits.substr(0, digits.size() - 2) + "." + digits.substr(digits.size() - 2);
}

namespace {

// The entry of a print dialog field: Enter on a value out of range puts the reset value on
// show.
class PrintEntry final : public DigitEntry {
 public:
  PrintEntry(const DigitField& field, std::int32_t start) : field_(field), entry_(start) {}
  std::string FieldText() const override { return DigitFieldText(field_, entry_); }
  void TypeDigit(int digit) override { entry_ = ShiftInDigit(field_, entry_, digit); }
  EnterVerdict Enter() override {
    if (entry_ >= field_.low && entry_ <= field_.high) return EnterVerdict::Accept;
    entry_ = field_.reset;
    return EnterVerdict::RefuseAndReset;
  }
  std::int32_t Value() const { return entry_; }

 private:
  const DigitField& field_;
  std::int32_t entry_;
};

}  // namespace

std::optional<std::int32_t> EditDigitField(Program& p, const DigitField& field,
                                           std::int32_t start) {
  PrintEntry entry(field, start);
  if (!RunDigitEntry(p, field.row, field.column, entry)) return std::nullopt;
  UseColor(p, kValueColor);
  PrintAt(p, field.row, field.column, entry.FieldText(), field.endLine);
  return entry.Value();
}

}  // namespace ovcurve
