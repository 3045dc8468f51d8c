#pragma once
// The text of a number that is drawn again and again, kept beside the number it was made
// from: a redraw of the main screen formats only the values that changed since the last one.
// The digits are always those of the exact routines (exact/number_text.h); only repeating
// the same formatting is saved.
#include <cstdint>
#include <string>
#include <string_view>

namespace ovcurve {

class NumberTextMemo {
 public:
  // FormatUsing(picture, value).
  const std::string& Using(std::string_view picture, double value);
  // NumberTextTrimmed(value) with single precision's seven digits.
  const std::string& Trimmed(double value);

 private:
  enum class Form : std::uint8_t { None, Using, Trimmed };
  // True when the text is of this form, picture and value; otherwise they are taken as the
  // new key and the caller formats the text again.
  bool Holds(Form form, std::string_view picture, double value);

  Form form_ = Form::None;
  std::string picture_;
  // The value's bits, not its value: 0 and -0, or two NaNs, may not print alike.
  std::uint64_t bits_ = 0;
  std::string text_;
};

}  // namespace ovcurve
