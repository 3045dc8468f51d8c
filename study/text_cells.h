#pragma once
// The lines of a text table and the comma-separated cells of a line, each with the place it
// stands at, for the files a study reads (curve tables, measured starts, COMTRADE
// configurations and ASCII data); and the numbers in those cells.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ovcurve {

// One cell: its text without the blanks around it, and its 1-based column in the line.
struct TextCell {
  std::string_view text;
  int column = 1;
};

// The lines of `text` one after the other, a line end of "\n" or "\r\n".
class TextLines {
 public:
  explicit TextLines(std::string_view text) : text_(text) {}
  // The next line, or false after the last one.
  bool Next(std::string_view& line);
  int Number() const { return number_; }  // 1-based, of the line Next gave last

 private:
  std::string_view text_;
  std::size_t at_ = 0;
  int number_ = 0;
};

// The cells of a line, split at every comma.
std::vector<TextCell> SplitCells(std::string_view line);

// Whether a line holds nothing but blanks.
bool IsBlank(std::string_view line);

// A decimal number making up the whole of `text` ("12", "-0.5", "1e3"), finite; nothing for
// anything else (hexadecimal, "inf", "nan" and words included).
std::optional<double> ReadDecimal(std::string_view text);

// "NAME:LINE:COLUMN: ", the start of a message about that place.
std::string PlaceText(const std::string& name, int line, int column);

// The text lower-cased (ASCII letters only), for names compared without regard to case.
std::string LowerAscii(std::string_view text);

}  // namespace ovcurve
