/*
 * Edits a fixed-width number as an integer in hundredths, shown with a point before its last two
 * digits. Digit keys shift into the entry, and the range is checked on Enter alone, so the text
 * may pass through values outside it.
 */
#include "print/print_fields.h"

#include "dialog/dialogs.h"

namespace ovcurve {
namespace {

std::int32_t Modulus(const DigitField& field) {
  std::int32_t m = 1;
  for (int i = 0; i < field.digits; ++i) m *= 10;
  return m;
}

}  // namespace

// With three digits, 125 and a typed 7 give 1257, then 257: the oldest digit drops off the left.
std::int32_t ShiftInDigit(const DigitField& field, std::int32_t entry, int digit) {
  const std::int32_t modulus = Modulus(field);
  // The digit goes in before the remainder is taken, so typing `digits` digits always
  // leaves exactly the number typed.
  return (entry % modulus * 10 + digit) % modulus;
}

std::string DigitFieldText(const DigitField& field, std::int32_t entry) {
  std::string digits = std::to_string(entry % Modulus(field));
  // Zero padding keeps two digits behind the point: 5 in a three-digit field becomes 005 and shows
  // as 0.05.
  if (static_cast<int>(digits.size()) < field.digits)
    digits.insert(0, static_cast<std::size_t>(field.digits) - digits.size(), '0');
  return digits.substr(0, digits.size() - 2) + "." + digits.substr(digits.size() - 2);
}

std::optional<std::int32_t> EditDigitField(Program& p, const DigitField& field,
                                           std::int32_t start) {
  std::int32_t entry = start;
  for (;;) {
    PrintAt(p, field.row, field.column, DigitFieldText(field, entry));
    // Breaking out of this inner loop redraws the field; a refused key stays inside it.
    for (;;) {
      const std::string k = WaitForKey(p);
      if (k.size() == 1 && k[0] >= '0' && k[0] <= '9') {
        entry = ShiftInDigit(field, entry, k[0] - '0');
        break;
      }
      if (k == std::string(1, key::kEnter)) {
        if (entry < field.low || entry > field.high) {
          RefusalBeep(p);
          // An entry out of range is replaced by the field's reset value, and editing goes on.
          entry = field.reset;
          break;
        }
        UseColor(p, 15);
        PrintAt(p, field.row, field.column, DigitFieldText(field, entry), field.endLine);
        return entry;
      }
      if (k == std::string(1, key::kEsc) || k == key::Extended(key::kF10)) return std::nullopt;
      RefusalBeep(p);  // the field is not redrawn
    }
  }
}

}  // namespace ovcurve
