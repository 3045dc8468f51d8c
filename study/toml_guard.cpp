#include "study/toml_guard.h"

#include <cstddef>

namespace ovcurve {
namespace {

constexpr const char* kOutside = "a character that is not ASCII outside a string or a comment";
constexpr const char* kAfterBackslash =
    "a character that is not ASCII right after a backslash, which begins no escape";
constexpr const char* kAfterLineEndingBackslash =
    "a character that is not ASCII first after a line-ending backslash, which the TOML reader "
    "cannot take: put it on the backslash's line, or drop the backslash";

// The longest run of quotes the reader takes as a multi-line string's end: its three, and up
// to two more that belong to the string.
constexpr std::size_t kMostClosingQuotes = 5;
constexpr std::size_t kQuotesThatClose = 3;

bool IsBeyondAscii(unsigned char c) { return c >= 0x80; }

// What the reader takes for blanks and line ends between values: space, tab and \n to \r.
bool IsReaderBlank(unsigned char c) { return c == ' ' || c == '\t' || (c >= '\n' && c <= '\r'); }

// Where, outside strings and comments, the reader stands.
enum class Expect {
  Key,    // a key begins: a quote here starts a quoted key
  Value,  // a value begins: a quote starts a string, [ an array, { an inline table
  Bare,   // within a bare value (a number, a date, true): the reader reads ahead through any
          // character, quotes too, up to a blank or one of ] } , #
  After,  // past a key or a value, where a quote is an error the reader stops at
};

enum class In { Outside, Comment, Basic, Literal, MultiBasic, MultiLiteral };

class Scan {
 public:
  Scan(std::string_view text, const std::string& name) : text_(text), name_(name) {}

  ErrorOr<void> Run() {
    for (; at_ < text_.size(); ++at_) {
      const auto c = static_cast<unsigned char>(text_[at_]);
      if ((c & 0xc0) != 0x80) ++column_;  // UTF-8 continuation bytes share their lead's column
      if (c == '\n') {
        NewLine();
        continue;
      }
      ErrorOr<void> step = {};
      switch (in_) {
        case In::Outside: step = Outside(c); break;
        case In::Comment: break;
        case In::Basic:
        case In::MultiBasic: step = Basic(c); break;
        case In::Literal:
          if (c == '\'') Close();
          break;
        case In::MultiLiteral:
          if (c == '\'') Quotes('\'');
          break;
      }
      if (!step) return step;
    }
    return {};
  }

 private:
  Failure Refuse(int column, const char* what) const {
    return Failure(name_ + ":" + std::to_string(line_) + ":" + std::to_string(column) + ": " +
                   what);
  }

  unsigned char Next() const {
    return at_ + 1 < text_.size() ? static_cast<unsigned char>(text_[at_ + 1]) : 0;
  }

  // Past `count` more ASCII bytes on this line.
  void Skip(std::size_t count) {
    at_ += count;
    column_ += static_cast<int>(count);
  }

  void NewLine() {
    ++line_;
    column_ = 0;
    if (in_ == In::Comment || in_ == In::Basic || in_ == In::Literal) in_ = In::Outside;
    // In an array a value may follow on the next line; elsewhere a key begins a line.
    expect_ = !open_.empty() && open_.back() == '[' ? Expect::Value : Expect::Key;
  }

  void Close() {
    in_ = In::Outside;
    expect_ = Expect::After;
  }

  ErrorOr<void> Outside(unsigned char c) {
    if (IsBeyondAscii(c)) return Refuse(column_, kOutside);
    if (expect_ == Expect::Bare) {
      const bool dateThenTime = c == ' ' && Next() >= '0' && Next() <= '9';
      const bool endsBare = IsReaderBlank(c) || c == ']' || c == '}' || c == ',' || c == '#';
      if (!endsBare || dateThenTime) return {};
      expect_ = Expect::After;
    }
    if (IsReaderBlank(c)) return {};
    switch (c) {
      case '#': in_ = In::Comment; return {};
      case '"':
      case '\'': Open(c); return {};
      case '[':
        if (expect_ == Expect::Value)
          open_.push_back('[');
        else
          expect_ = Expect::Key;  // a table's header
        return {};
      case '{':
        if (expect_ == Expect::Value) {
          open_.push_back('{');
          expect_ = Expect::Key;
        }
        return {};
      case ']':
      case '}':
        if (!open_.empty() && open_.back() == (c == ']' ? '[' : '{')) open_.pop_back();
        expect_ = Expect::After;
        return {};
      case ',':
        expect_ = open_.empty() ? Expect::After : open_.back() == '[' ? Expect::Value : Expect::Key;
        return {};
      default: break;
    }
    if (expect_ == Expect::Value)
      expect_ = Expect::Bare;
    else if (c == '=')
      expect_ = Expect::Value;
    else if (c == '.')
      expect_ = Expect::Key;
    return {};
  }

  void Open(unsigned char quote) {
    const bool multiLine = Next() == quote && at_ + 2 < text_.size() &&
                           static_cast<unsigned char>(text_[at_ + 2]) == quote;
    if (multiLine) Skip(2);
    in_ = quote == '"' ? (multiLine ? In::MultiBasic : In::Basic)
                       : (multiLine ? In::MultiLiteral : In::Literal);
  }

  // A run of quotes in a multi-line string: three to five end it, fewer are its text.
  void Quotes(unsigned char quote) {
    std::size_t run = 1;
    while (run < kMostClosingQuotes && at_ + run < text_.size() &&
           static_cast<unsigned char>(text_[at_ + run]) == quote)
      ++run;
    Skip(run - 1);
    if (run >= kQuotesThatClose) Close();
  }

  ErrorOr<void> Basic(unsigned char c) {
    const bool multiLine = in_ == In::MultiBasic;
    if (lineEndingBackslash_) {
      if (IsReaderBlank(c)) return {};
      if (IsBeyondAscii(c)) return Refuse(column_, kAfterLineEndingBackslash);
      lineEndingBackslash_ = false;
    }
    if (c == '\\') {
      const unsigned char next = Next();
      if (IsBeyondAscii(next)) return Refuse(column_ + 1, kAfterBackslash);
      if (multiLine && IsReaderBlank(next))
        lineEndingBackslash_ = true;
      else if (next != '\n' && at_ + 1 < text_.size())
        Skip(1);  // the escaped character, never the string's end
      return {};
    }
    if (c == '"') {
      if (multiLine)
        Quotes('"');
      else
        Close();
    }
    return {};
  }

  std::string_view text_;
  const std::string& name_;
  std::size_t at_ = 0;
  int line_ = 1, column_ = 0;
  In in_ = In::Outside;
  Expect expect_ = Expect::Key;
  std::string open_;  // the arrays and inline tables open around a value, innermost last
  bool lineEndingBackslash_ = false;
};

}  // namespace

ErrorOr<void> GuardTomlReader(std::string_view text, const std::string& name) {
  return Scan(text, name).Run();
}

}  // namespace ovcurve
