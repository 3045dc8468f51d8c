#include "session/number_text_memo.h"

#include "exact/number_text.h"
#include "exact/value_bits.h"

namespace ovcurve {

bool NumberTextMemo::Holds(Form form, std::string_view picture, double value) {
  // Bit for bit, so that -0 never takes 0's text and a NaN matches itself.
  const std::uint64_t bits = ValueBits(value);
  if (form_ == form && bits_ == bits && picture_ == picture) return true;
  form_ = form;
  picture_.assign(picture);
  bits_ = bits;
  return false;
}

const std::string& NumberTextMemo::Using(std::string_view picture, double value) {
  if (!Holds(Form::Using, picture, value)) text_ = FormatUsing(picture, value);
  return text_;
}

const std::string& NumberTextMemo::Trimmed(double value) {
  if (!Holds(Form::Trimmed, {}, value)) text_ = NumberTextTrimmed(value);
  return text_;
}

}  // namespace ovcurve
