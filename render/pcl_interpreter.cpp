#include "render/pcl_interpreter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "render/page_builder.h"

namespace ovcurve {
namespace {

constexpr std::size_t kMaxPages = 1000;
constexpr long long kLogicalLeftUnits = static_cast<long long>(kPclLogicalLeft * kPclUnits);

struct SheetSize {
  double width, height;
};

// A parsed value field: its number (0 when empty) and whether it carried a sign.
struct Value {
  double number = 0;
  bool signed_ = false;
  long long Whole() const {
    return static_cast<long long>(std::clamp(std::trunc(number), -1e9, 1e9));
  }
};

class PclPrinter {
 public:
  explicit PclPrinter(std::string_view bytes) : in_(bytes), sheet_(kPclUnits, kPclUnits) {
    Reset();
  }

  PrintedJob Run() {
    while (pos_ < in_.size() && !full_) Step();
    if (sheet_.HasMarks()) Eject();
    PrintedJob job;
    job.language = PrinterLanguage::Pcl;
    job.pages = std::move(pages_);
    job.problems = problems_.Take();
    return job;
  }

 private:
  bool Have(std::size_t n) const { return in_.size() - pos_ >= n; }
  unsigned char Byte() { return static_cast<unsigned char>(in_[pos_++]); }

  void Reset() {
    vmi_ = kPclUnits / 6;
    hmi_ = kPclUnits / 10;
    topMargin_ = kPclUnits / 2;
    lineTermination_ = 0;
    perforationSkip_ = true;
    rasterResolution_ = 75;
    compression_ = 0;
    rasterActive_ = false;
    pclUnit_ = 300;
    size_ = {8.5, 11};
    pushed_.clear();
    Home();
  }

  // The first line of the text area: its baseline three quarters of a line below the top
  // margin.
  void Home() {
    x_ = 0;
    y_ = topMargin_ + vmi_ * 3 / 4;
  }

  void Step() {
    const unsigned char b = Byte();
    switch (b) {
      case 27: return Escape();
      case 13: x_ = 0; if (lineTermination_ & 1) LineFeed(); return;
      case 10: if (lineTermination_ & 2) x_ = 0; return LineFeed();
      case 12: if (lineTermination_ & 2) x_ = 0; return FormFeed();
      case 8: x_ = std::max<long long>(0, x_ - hmi_); return;
      case 9: x_ = (x_ / (8 * hmi_ > 0 ? 8 * hmi_ : 1) + 1) * 8 * hmi_; return;
      case 0: case 14: case 15: case 127: return;
      default: break;
    }
    if (b < 32) {
      problems_.Add("unknown control code " + std::to_string(b) + " ignored");
      return;
    }
    PrintChar(static_cast<char>(b));
  }

  void PrintChar(char c) {
    sheet_.AddChar(static_cast<double>(logicalLeft_ + x_) / kPclUnits,
                   static_cast<double>(y_) / kPclUnits, static_cast<double>(hmi_) / kPclUnits,
                   kPclFontSize, c);
    x_ += hmi_;
  }

  void LineFeed() {
    y_ += vmi_;
    // Perforation skip: past the bottom of the text area (half an inch above the sheet's
    // bottom edge) the page is ejected and printing goes on at the top of the next one.
    if (perforationSkip_ && vmi_ > 0 &&
        y_ > static_cast<long long>(SheetHeight() * kPclUnits) - kPclUnits / 2) {
      FormFeed();
    }
  }

  void FormFeed() {
    Eject();
    Home();
  }

  double SheetHeight() const { return size_.height; }

  void Eject() {
    if (pages_.size() >= kMaxPages) {
      if (!full_) problems_.Add("more than 1000 pages; the rest was not printed");
      full_ = true;
      return;
    }
    pages_.push_back(sheet_.Finish(size_.width, size_.height));
  }

  void Escape() {
    if (!Have(1)) return Truncated();
    const unsigned char c = Byte();
    if (c >= 33 && c <= 47) return Parameterized(c);
    switch (c) {
      case 'E':
        if (sheet_.HasMarks()) Eject();
        Reset();
        return;
      case '9': return;            // clear horizontal margins (there are none)
      case '=': y_ += vmi_ / 2; return;
      case 'z': case 'Y': case 'Z': return;
      default:
        problems_.Add(std::string("unknown PCL command ESC ") +
                      (c > 32 && c < 127 ? std::string(1, static_cast<char>(c))
                                         : "byte " + std::to_string(c)) +
                      " skipped");
    }
  }

  // ESC, parameter character, group character, then value fields each ended by a parameter
  // letter: lower case when another follows, upper case on the last.
  void Parameterized(unsigned char param) {
    unsigned char group = 0;
    if (!Have(1)) return Truncated();
    const unsigned char g = static_cast<unsigned char>(in_[pos_]);
    if (g >= 96 && g <= 126) {
      group = g;
      ++pos_;
    }
    for (;;) {
      Value v;
      if (!ReadValue(v)) return Truncated();
      if (!Have(1)) return Truncated();
      const unsigned char letter = static_cast<unsigned char>(in_[pos_]);
      if (letter < 64 || letter > 126) {
        problems_.Add(std::string("malformed PCL command ESC ") + static_cast<char>(param) +
                      (group ? std::string(1, static_cast<char>(group)) : "") + " skipped");
        return;  // the byte is read again as data
      }
      ++pos_;
      const bool last = letter <= 94;
      const char upper = static_cast<char>(last ? letter : letter - 32);
      Apply(static_cast<char>(param), static_cast<char>(group), upper, v);
      if (last || full_ || pos_ >= in_.size()) return;
    }
  }

  bool ReadValue(Value& v) {
    if (!Have(1)) return false;
    char c = in_[pos_];
    double sign = 1;
    if (c == '+' || c == '-') {
      v.signed_ = true;
      sign = c == '-' ? -1 : 1;
      ++pos_;
    }
    double number = 0;
    double scale = 0;
    while (Have(1)) {
      c = in_[pos_];
      if (c >= '0' && c <= '9') {
        if (number < 1e12) {
          if (scale == 0) number = number * 10 + (c - '0');
          else if (scale < 1e6) number += (c - '0') / (scale *= 10);
        }
      } else if (c == '.' && scale == 0) {
        scale = 1;
      } else {
        break;
      }
      ++pos_;
    }
    v.number = sign * number;
    return true;
  }

  long long FromPclUnits(const Value& v) const {
    return static_cast<long long>(std::llround(std::clamp(v.number, -1e7, 1e7) * kPclUnits /
                                               pclUnit_));
  }

  void Position(long long& axis, long long origin, long long units, const Value& v) {
    axis = v.signed_ ? axis + units : origin + units;
    axis = std::clamp(axis, -100LL * kPclUnits, 100LL * kPclUnits);
  }

  void Unknown(char param, char group, char letter, const Value& v) {
    std::string name = "ESC ";
    name += param;
    if (group) name += group;
    char number[32];
    std::snprintf(number, sizeof number, "%g", v.number);
    problems_.Add("unknown PCL command " + name + number + letter + " skipped");
  }

  void Apply(char param, char group, char letter, const Value& v) {
    const long long n = v.Whole();
    if (param == '&' && group == 'l') {
      switch (letter) {
        case 'A': return PageSize(n);
        case 'C': vmi_ = std::clamp<long long>(std::llround(v.number * kPclUnits / 48.0), 0, 100LL * kPclUnits); return;
        case 'D':
          if (n > 0 && n <= 48) vmi_ = kPclUnits / n;
          else if (n == 0) vmi_ = kPclUnits / 12;
          return;
        case 'E': if (vmi_ > 0 && n >= 0 && n * vmi_ < SheetHeight() * kPclUnits) topMargin_ = n * vmi_; return;
        case 'L': perforationSkip_ = n != 0; return;
        case 'O':
          if (n != 0) problems_.Add("page orientations other than portrait are printed as portrait");
          return;
        case 'F': case 'X': case 'H': case 'P': case 'S': case 'U': case 'Z': case 'G':
        case 'T': case 'M':
          return;
        default: break;
      }
    } else if (param == '&' && group == 'k') {
      switch (letter) {
        case 'H': hmi_ = std::clamp<long long>(std::llround(v.number * kPclUnits / 120.0), 0, 100LL * kPclUnits); return;
        case 'G': if (n >= 0 && n <= 3) lineTermination_ = static_cast<int>(n); return;
        case 'S':
          hmi_ = n == 2 ? 36 : n == 4 ? kPclUnits / 12 : kPclUnits / 10;
          return;
        default: break;
      }
    } else if (param == '&' && group == 'a') {
      switch (letter) {
        case 'C': return Position(x_, 0, n * hmi_, v);
        case 'H': return Position(x_, 0, std::llround(std::clamp(v.number, -1e7, 1e7) * kPclUnits / 720.0), v);
        case 'R': return Position(y_, topMargin_ + vmi_ * 3 / 4, n * vmi_, v);
        case 'V': return Position(y_, topMargin_, std::llround(std::clamp(v.number, -1e7, 1e7) * kPclUnits / 720.0), v);
        case 'L': case 'M': case 'P': return;
        default: break;
      }
    } else if (param == '*' && group == 'p') {
      switch (letter) {
        case 'X': return Position(x_, 0, FromPclUnits(v), v);
        case 'Y': return Position(y_, topMargin_, FromPclUnits(v), v);
        case 'R': case 'P': return;
        default: break;
      }
    } else if (param == '&' && group == 'u' && letter == 'D') {
      if (n >= 96 && n <= 7200) pclUnit_ = static_cast<int>(n);
      return;
    } else if (param == '*' && group == 't' && letter == 'R') {
      if (n == 75 || n == 100 || n == 150 || n == 200 || n == 300 || n == 600) {
        if (!rasterActive_) rasterResolution_ = static_cast<int>(n);
      } else {
        problems_.Add("raster resolution " + std::to_string(n) + " dpi is not one a LaserJet has");
      }
      return;
    } else if (param == '*' && group == 'r') {
      switch (letter) {
        case 'A': return StartRaster(n == 1);
        case 'B': case 'C':
          rasterActive_ = false;
          if (letter == 'C') compression_ = 0;
          return;
        case 'F': case 'S': case 'T': case 'U': return;
        default: break;
      }
    } else if (param == '*' && group == 'b') {
      switch (letter) {
        case 'M':
          if (n >= 0 && n <= 3) compression_ = static_cast<int>(n);
          else problems_.Add("raster compression method " + std::to_string(n) + " is not supported");
          return;
        case 'W': return TransferRow(n);
        case 'Y':
          if (!rasterActive_) StartRaster(false);
          y_ = std::clamp(y_ + n * DotSize(), -100LL * kPclUnits, 100LL * kPclUnits);
          seed_.clear();
          return;
        default: break;
      }
    } else if (param == '*' && group == 'c') {
      switch (letter) {
        case 'A': rectWidth_ = FromPclUnits(v); return;
        case 'B': rectHeight_ = FromPclUnits(v); return;
        case 'H': rectWidth_ = std::llround(std::clamp(v.number, 0.0, 1e6) * kPclUnits / 720.0); return;
        case 'V': rectHeight_ = std::llround(std::clamp(v.number, 0.0, 1e6) * kPclUnits / 720.0); return;
        case 'P':
          if (n == 0) sheet_.AddDots(logicalLeft_ + x_, y_, rectWidth_, rectHeight_);
          else problems_.Add("patterned rectangle fills are printed as nothing");
          return;
        case 'G': case 'D': case 'E': case 'F': case 'T': case 'K': case 'L': case 'X': case 'Y': return;
        default: break;
      }
    } else if ((param == '(' || param == ')') && group == 's') {
      switch (letter) {
        case 'H': if (v.number > 0.1 && param == '(') hmi_ = std::llround(kPclUnits / v.number); return;
        case 'W': return SkipData(n);
        case 'P': case 'V': case 'S': case 'B': case 'T': case 'Q': return;
        default: break;
      }
    } else if ((param == '(' || param == ')') && group == 0) {
      return;  // symbol set or font selection by number: the one fixed-pitch font serves
    } else if (param == '&' && group == 'f') {
      if (letter == 'S') {
        if (n == 0 && pushed_.size() < 20) pushed_.push_back({x_, y_});
        else if (n == 1 && !pushed_.empty()) {
          x_ = pushed_.back().first;
          y_ = pushed_.back().second;
          pushed_.pop_back();
        }
        return;
      }
      if (letter == 'Y' || letter == 'X') return;
    } else if (param == '&' && group == 'p' && letter == 'X') {
      const std::size_t count = static_cast<std::size_t>(std::max(0LL, n));
      const std::size_t have = std::min(count, in_.size() - pos_);
      for (std::size_t i = 0; i < have; ++i) PrintChar(in_[pos_ + i]);
      pos_ += have;
      if (have < count) Truncated();
      return;
    } else if (param == '%') {
      if (letter == 'X' || letter == 'A') return;  // universal exit, back to PCL
      if (letter == 'B') {
        problems_.Add("HP-GL/2 graphics are not drawn");
        return;
      }
    } else if ((param == '&' && (group == 's' || group == 'd')) ||
               (param == '*' && (group == 'v' || group == 'l' || group == 'o' || group == 'g'))) {
      if (letter == 'W') return SkipData(n);
      return;  // wrap, underline, colour and print-quality settings
    }
    if (letter == 'W') {
      Unknown(param, group, letter, v);
      return SkipData(n);
    }
    Unknown(param, group, letter, v);
  }

  void PageSize(long long code) {
    switch (code) {
      case 1: size_ = {7.25, 10.5}; break;   // executive
      case 2: size_ = {8.5, 11}; break;      // letter
      case 3: size_ = {8.5, 14}; break;      // legal
      case 6: size_ = {11, 17}; break;       // ledger
      case 26: size_ = {8.27, 11.69}; break; // A4
      default:
        problems_.Add("page size " + std::to_string(code) + " is printed on letter paper");
        size_ = {8.5, 11};
    }
  }

  long long DotSize() const { return kPclUnits / rasterResolution_; }

  void StartRaster(bool atCursor) {
    rasterActive_ = true;
    rasterLeft_ = atCursor ? x_ : 0;
    seed_.clear();
  }

  void SkipData(long long n) {
    const std::size_t count = static_cast<std::size_t>(std::max(0LL, n));
    const std::size_t have = std::min(count, in_.size() - pos_);
    pos_ += have;
    if (have < count) Truncated();
  }

  void TransferRow(long long n) {
    const std::size_t count = static_cast<std::size_t>(std::max(0LL, n));
    const std::size_t have = std::min(count, in_.size() - pos_);
    const std::string_view data = in_.substr(pos_, have);
    pos_ += have;
    if (!rasterActive_) StartRaster(false);
    std::string row = Decode(data);
    const long long dot = DotSize();
    const long long left = logicalLeft_ + rasterLeft_;
    const std::size_t bits = row.size() * 8;
    std::size_t i = 0;
    while (i < bits) {
      if (!Bit(row, i)) {
        ++i;
        continue;
      }
      const std::size_t start = i;
      while (i < bits && Bit(row, i)) ++i;
      sheet_.AddDots(left + static_cast<long long>(start) * dot, y_,
                     static_cast<long long>(i - start) * dot, dot);
    }
    // Each row moves the cursor down one raster row, back to the raster's left edge.
    y_ = std::min(y_ + dot, 100LL * kPclUnits);
    x_ = rasterLeft_;
    if (have < count) Truncated();
  }

  static bool Bit(const std::string& row, std::size_t i) {
    return (static_cast<unsigned char>(row[i / 8]) >> (7 - i % 8)) & 1;
  }

  std::string Decode(std::string_view data) {
    constexpr std::size_t kMaxRow = 8192;  // far wider than any sheet at 600 dpi
    std::string row;
    switch (compression_) {
      case 0:
        row.assign(data.substr(0, kMaxRow));
        break;
      case 1:  // pairs: repeat count - 1, byte
        for (std::size_t i = 0; i + 1 < data.size() && row.size() < kMaxRow; i += 2)
          row.append(static_cast<unsigned char>(data[i]) + 1u, data[i + 1]);
        break;
      case 2:  // TIFF PackBits
        for (std::size_t i = 0; i < data.size() && row.size() < kMaxRow;) {
          const int control = static_cast<signed char>(data[i++]);
          if (control >= 0) {
            const std::size_t take = std::min<std::size_t>(control + 1, data.size() - i);
            row.append(data.substr(i, take));
            i += take;
          } else if (control != -128 && i < data.size()) {
            row.append(static_cast<std::size_t>(1 - control), data[i++]);
          }
        }
        break;
      case 3: {  // delta row against the previous row
        row = seed_;
        std::size_t at = 0;
        for (std::size_t i = 0; i < data.size();) {
          const unsigned char command = static_cast<unsigned char>(data[i++]);
          std::size_t count = (command >> 5) + 1;
          std::size_t offset = command & 31;
          if (offset == 31) {
            while (i < data.size()) {
              const unsigned char more = static_cast<unsigned char>(data[i++]);
              offset += more;
              if (more != 255 || offset > kMaxRow) break;
            }
          }
          at += offset;
          for (; count > 0 && i < data.size(); --count, ++at, ++i) {
            if (at >= kMaxRow) continue;
            if (row.size() <= at) row.resize(at + 1, '\0');
            row[at] = data[i];
          }
        }
        break;
      }
      default:
        break;
    }
    if (row.size() > kMaxRow) row.resize(kMaxRow);
    seed_ = row;
    return row;
  }

  void Truncated() {
    problems_.Add("the stream ends inside a printer command");
    pos_ = in_.size();
  }

  std::string_view in_;
  std::size_t pos_ = 0;
  PageBuilder sheet_;
  std::vector<Page> pages_;
  ProblemList problems_;
  bool full_ = false;
  SheetSize size_{8.5, 11};
  long long logicalLeft_ = kLogicalLeftUnits;
  // The cursor: x from the logical page's left edge, y (the text baseline and the top of
  // the next raster row) from the top of the sheet; 1/600 inch.
  long long x_ = 0;
  long long y_ = 0;
  long long vmi_ = 0;
  long long hmi_ = 0;
  long long topMargin_ = 0;
  int lineTermination_ = 0;
  bool perforationSkip_ = true;
  int pclUnit_ = 300;
  int rasterResolution_ = 75;
  int compression_ = 0;
  bool rasterActive_ = false;
  long long rasterLeft_ = 0;
  std::string seed_;
  long long rectWidth_ = 0;
  long long rectHeight_ = 0;
  std::vector<std::pair<long long, long long>> pushed_;
};

}  // namespace

PrintedJob InterpretPcl(std::string_view bytes) { return PclPrinter(bytes).Run(); }

}  // namespace ovcurve
