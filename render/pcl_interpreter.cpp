#include "render/pcl_interpreter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "render/printer_base.h"

namespace ovcurve {
namespace {

constexpr long long kLogicalLeftUnits = static_cast<long long>(kPclLogicalLeft * kPclUnits);
// The cursor stays within 100 inches of the sheet's corner, so that no sum can overflow.
constexpr long long kCursorLimit = 100LL * kPclUnits;
// Pushed cursor positions kept, as on the printer.
constexpr std::size_t kPushLimit = 20;
// Raster data read for one row: every compression method makes a row of at most kMaxRow
// bytes out of no more than this; the rest of a longer row is skipped.
constexpr std::size_t kMaxRowData = 64 * 1024;
constexpr std::size_t kMaxRow = 8192;  // far wider than any sheet at 600 dpi

// The sheets of ESC & l A.
constexpr SheetSize kExecutive{7.25, 10.5};
constexpr SheetSize kLetter{8.5, 11};
constexpr SheetSize kLegal{8.5, 14};
constexpr SheetSize kLedger{11, 17};
constexpr SheetSize kA4{8.27, 11.69};

// A parsed value field: its number (0 when empty) and whether it carried a sign.
struct Value {
  double number = 0;
  bool signed_ = false;
  long long Whole() const {
    return static_cast<long long>(std::clamp(std::trunc(number), -1e9, 1e9));
  }
};

class PclPrinter final : public PrinterBase {
 public:
  PclPrinter(ByteReader& in, PageSink& sink)
      : PrinterBase(in, sink, kPclUnits, kPclUnits, {kExecutive, kLetter, kLegal, kLedger, kA4}) {
    Reset();
  }

 private:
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
    size_ = kLetter;
    pushed_.clear();
    Home();
  }

  // The first line of the text area: its baseline three quarters of a line below the top
  // margin.
  void Home() {
    x_ = 0;
    y_ = topMargin_ + vmi_ * 3 / 4;
  }

  void Step() override {
    const unsigned char b = in_.Byte();
    switch (b) {
      case 27: return Escape();
      case 13:
        x_ = 0;
        if (lineTermination_ & 1) LineFeed();
        return;
      case 10:
        if (lineTermination_ & 2) x_ = 0;
        return LineFeed();
      case 12:
        if (lineTermination_ & 2) x_ = 0;
        return FormFeed();
      case 8: x_ = std::max<long long>(0, x_ - hmi_); return;
      case 9: x_ = (x_ / (8 * hmi_ > 0 ? 8 * hmi_ : 1) + 1) * 8 * hmi_; return;
      case 0:
      case 14:
      case 15:
      case 127: return;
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

  void Eject() override { pages_.Eject(sheet_.Finish(size_.width, size_.height)); }

  void Escape() {
    if (!in_.Have(1)) return Truncated();
    const unsigned char c = in_.Byte();
    if (c >= 33 && c <= 47) return Parameterized(c);
    switch (c) {
      case 'E':
        if (sheet_.HasMarks()) Eject();
        Reset();
        return;
      case '9': return;  // clear horizontal margins (there are none)
      case '=': y_ += vmi_ / 2; return;
      case 'z':
      case 'Y':
      case 'Z': return;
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
    if (!in_.Have(1)) return Truncated();
    const unsigned char g = in_.Peek();
    if (g >= 96 && g <= 126) {
      group = g;
      in_.Advance();
    }
    for (;;) {
      Value v;
      if (!ReadValue(v)) return Truncated();
      if (!in_.Have(1)) return Truncated();
      const unsigned char letter = in_.Peek();
      if (letter < 64 || letter > 126) {
        problems_.Add(std::string("malformed PCL command ESC ") + static_cast<char>(param) +
                      (group ? std::string(1, static_cast<char>(group)) : "") + " skipped");
        return;  // the byte is read again as data
      }
      in_.Advance();
      const bool last = letter <= 94;
      const char upper = static_cast<char>(last ? letter : letter - 32);
      Apply(static_cast<char>(param), static_cast<char>(group), upper, v);
      if (last || Stopped() || !in_.Have(1)) return;
    }
  }

  bool ReadValue(Value& v) {
    if (!in_.Have(1)) return false;
    char c = static_cast<char>(in_.Peek());
    double sign = 1;
    if (c == '+' || c == '-') {
      v.signed_ = true;
      sign = c == '-' ? -1 : 1;
      in_.Advance();
    }
    double number = 0;
    double scale = 0;
    while (in_.Have(1)) {
      c = static_cast<char>(in_.Peek());
      if (c >= '0' && c <= '9') {
        if (number < 1e12) {
          if (scale == 0)
            number = number * 10 + (c - '0');
          else if (scale < 1e6)
            number += (c - '0') / (scale *= 10);
        }
      } else if (c == '.' && scale == 0) {
        scale = 1;
      } else {
        break;
      }
      in_.Advance();
    }
    v.number = sign * number;
    return true;
  }

  long long FromPclUnits(const Value& v) const {
    return static_cast<long long>(
        std::llround(std::clamp(v.number, -1e7, 1e7) * kPclUnits / pclUnit_));
  }

  void Position(long long& axis, long long origin, long long units, const Value& v) {
    axis = v.signed_ ? axis + units : origin + units;
    axis = std::clamp(axis, -kCursorLimit, kCursorLimit);
  }

  void Unknown(char param, char group, char letter, const Value& v) {
    std::string name = "ESC ";
    name += param;
    if (group) name += group;
    char number[32];
    std::snprintf(number, sizeof number, "%g", v.number);
    problems_.Add("unknown PCL command " + name + number + letter + " skipped");
  }

  // A command the printer would act on, by its parameter, group and letter; anything not
  // handled here is told and skipped (with its data, for a W command).
  void Apply(char param, char group, char letter, const Value& v) {
    if (ApplyGroup(param, group, letter, v)) return;
    Unknown(param, group, letter, v);
    if (letter == 'W') SkipData(Count(v));
  }

  bool ApplyGroup(char param, char group, char letter, const Value& v) {
    if (param == '&') {
      switch (group) {
        case 'l': return PageControl(letter, v);
        case 'k': return TextSpacing(letter, v);
        case 'a': return CursorByCells(letter, v);
        case 'u': return letter == 'D' && UnitOfMeasure(v.Whole());
        case 'f': return CursorStack(letter, v.Whole());
        case 'p': return letter == 'X' && TransparentPrint(Count(v));
        case 's':
        case 'd': return IgnoredSetting(letter, v);
        default: return false;
      }
    }
    if (param == '*') {
      switch (group) {
        case 'p': return CursorInPclUnits(letter, v);
        case 't': return letter == 'R' && RasterResolution(v.Whole());
        case 'r': return RasterControl(letter, v.Whole());
        case 'b': return RasterTransfer(letter, v);
        case 'c': return Rectangle(letter, v);
        case 'v':
        case 'l':
        case 'o':
        case 'g': return IgnoredSetting(letter, v);
        default: return false;
      }
    }
    if (param == '(' || param == ')') {
      // Symbol set or font selection by number (no group): the one fixed-pitch font serves.
      if (group == 0) return true;
      return group == 's' && FontAttributes(param, letter, v);
    }
    if (param == '%') return JobControl(letter);
    return false;
  }

  // ESC & l: page size (A), vertical motion index (C), lines per inch (D), top margin (E),
  // perforation skip (L), orientation (O); paper source, copies, text length and the like
  // change nothing on the page.
  bool PageControl(char letter, const Value& v) {
    const long long n = v.Whole();
    switch (letter) {
      case 'A': PageSize(n); return true;
      case 'C':
        vmi_ = std::clamp<long long>(std::llround(v.number * kPclUnits / 48.0), 0, kCursorLimit);
        return true;
      case 'D':
        if (n > 0 && n <= 48)
          vmi_ = kPclUnits / n;
        else if (n == 0)
          vmi_ = kPclUnits / 12;
        return true;
      case 'E':
        if (vmi_ > 0 && n >= 0 && n * vmi_ < SheetHeight() * kPclUnits) topMargin_ = n * vmi_;
        return true;
      case 'L': perforationSkip_ = n != 0; return true;
      case 'O':
        if (n != 0) problems_.Add("page orientations other than portrait are printed as portrait");
        return true;
      case 'F':
      case 'X':
      case 'H':
      case 'P':
      case 'S':
      case 'U':
      case 'Z':
      case 'G':
      case 'T':
      case 'M': return true;
      default: return false;
    }
  }

  // ESC & k: horizontal motion index (H), line termination (G), pitch mode (S).
  bool TextSpacing(char letter, const Value& v) {
    const long long n = v.Whole();
    switch (letter) {
      case 'H':
        hmi_ = std::clamp<long long>(std::llround(v.number * kPclUnits / 120.0), 0, kCursorLimit);
        return true;
      case 'G':
        if (n >= 0 && n <= 3) lineTermination_ = static_cast<int>(n);
        return true;
      case 'S': hmi_ = n == 2 ? 36 : n == 4 ? kPclUnits / 12 : kPclUnits / 10; return true;
      default: return false;
    }
  }

  // ESC & a: cursor to a column (C), decipoints across (H), a row (R), decipoints down (V);
  // left and right margins (L, M) and print direction (P) are not kept.
  bool CursorByCells(char letter, const Value& v) {
    const long long n = v.Whole();
    switch (letter) {
      case 'C': Position(x_, 0, n * hmi_, v); return true;
      case 'H': Position(x_, 0, FromDecipoints(v), v); return true;
      case 'R': Position(y_, topMargin_ + vmi_ * 3 / 4, n * vmi_, v); return true;
      case 'V': Position(y_, topMargin_, FromDecipoints(v), v); return true;
      case 'L':
      case 'M':
      case 'P': return true;
      default: return false;
    }
  }

  // ESC * p: cursor across (X) and down (Y) in PCL units; pattern reference point and
  // transparency (R, P) change nothing here.
  bool CursorInPclUnits(char letter, const Value& v) {
    switch (letter) {
      case 'X': Position(x_, 0, FromPclUnits(v), v); return true;
      case 'Y': Position(y_, topMargin_, FromPclUnits(v), v); return true;
      case 'R':
      case 'P': return true;
      default: return false;
    }
  }

  // ESC & u D: PCL units per inch.
  bool UnitOfMeasure(long long n) {
    if (n >= 96 && n <= 7200) pclUnit_ = static_cast<int>(n);
    return true;
  }

  // ESC & f S: push (0) and pop (1) the cursor position; macro control (Y, X) is not kept.
  bool CursorStack(char letter, long long n) {
    if (letter == 'S') {
      if (n == 0 && pushed_.size() < kPushLimit)
        pushed_.push_back({x_, y_});
      else if (n == 1 && !pushed_.empty()) {
        x_ = pushed_.back().first;
        y_ = pushed_.back().second;
        pushed_.pop_back();
      }
      return true;
    }
    return letter == 'Y' || letter == 'X';
  }

  // ESC & p X: the next n bytes are printed as characters, whatever they are.
  bool TransparentPrint(std::size_t count) {
    std::size_t done = 0;
    for (; done < count && in_.Have(1); ++done) PrintChar(static_cast<char>(in_.Byte()));
    if (done < count) Truncated();
    return true;
  }

  // Settings that change nothing on the page model: wrap and underline (ESC & s, ESC & d),
  // colour, pattern and print quality (ESC * v, * l, * o, * g); their data is skipped.
  bool IgnoredSetting(char letter, const Value& v) {
    if (letter == 'W') SkipData(Count(v));
    return true;
  }

  // ESC * t R: raster resolution, taken only outside a raster graphic.
  bool RasterResolution(long long n) {
    if (n == 75 || n == 100 || n == 150 || n == 200 || n == 300 || n == 600) {
      if (!rasterActive_) rasterResolution_ = static_cast<int>(n);
    } else {
      problems_.Add("raster resolution " + std::to_string(n) + " dpi is not one a LaserJet has");
    }
    return true;
  }

  // ESC * r: start raster graphics (A), end them (B, C); width, height and presentation
  // (S, T, F, U) change nothing here.
  bool RasterControl(char letter, long long n) {
    switch (letter) {
      case 'A': StartRaster(n == 1); return true;
      case 'B':
      case 'C':
        rasterActive_ = false;
        if (letter == 'C') compression_ = 0;
        return true;
      case 'F':
      case 'S':
      case 'T':
      case 'U': return true;
      default: return false;
    }
  }

  // ESC * b: compression method (M), transfer a row of raster data (W), skip rows (Y).
  bool RasterTransfer(char letter, const Value& v) {
    const long long n = v.Whole();
    switch (letter) {
      case 'M':
        if (n >= 0 && n <= 3)
          compression_ = static_cast<int>(n);
        else
          problems_.Add("raster compression method " + std::to_string(n) + " is not supported");
        return true;
      case 'W': TransferRow(Count(v)); return true;
      case 'Y':
        if (!rasterActive_) StartRaster(false);
        y_ = std::clamp(y_ + n * DotSize(), -kCursorLimit, kCursorLimit);
        seed_.clear();
        return true;
      default: return false;
    }
  }

  // ESC * c: rectangle width and height in PCL units (A, B) or decipoints (H, V), fill (P:
  // solid black; patterns are not drawn); pattern, font and macro numbers are not kept.
  bool Rectangle(char letter, const Value& v) {
    switch (letter) {
      case 'A': rectWidth_ = FromPclUnits(v); return true;
      case 'B': rectHeight_ = FromPclUnits(v); return true;
      case 'H': rectWidth_ = FromDecipoints(v, 0, 1e6); return true;
      case 'V': rectHeight_ = FromDecipoints(v, 0, 1e6); return true;
      case 'P':
        if (v.Whole() == 0)
          sheet_.AddDots(logicalLeft_ + x_, y_, rectWidth_, rectHeight_);
        else
          problems_.Add("patterned rectangle fills are printed as nothing");
        return true;
      case 'G':
      case 'D':
      case 'E':
      case 'F':
      case 'T':
      case 'K':
      case 'L':
      case 'X':
      case 'Y': return true;
      default: return false;
    }
  }

  // ESC ( s and ESC ) s: pitch (H) of the primary font; a font header's data (W) is
  // skipped; spacing, height, style, weight, typeface and quality keep the one font.
  bool FontAttributes(char param, char letter, const Value& v) {
    switch (letter) {
      case 'H':
        if (v.number > 0.1 && param == '(') hmi_ = std::llround(kPclUnits / v.number);
        return true;
      case 'W': SkipData(Count(v)); return true;
      case 'P':
      case 'V':
      case 'S':
      case 'B':
      case 'T':
      case 'Q': return true;
      default: return false;
    }
  }

  // ESC % X (universal exit) and ESC % A (back to PCL) keep printing; ESC % B enters HP-GL/2,
  // which is not drawn.
  bool JobControl(char letter) {
    if (letter == 'X' || letter == 'A') return true;
    if (letter == 'B') {
      problems_.Add("HP-GL/2 graphics are not drawn");
      return true;
    }
    return false;
  }

  static std::size_t Count(const Value& v) {
    return static_cast<std::size_t>(std::max(0LL, v.Whole()));
  }

  // Decipoints (1/720 inch) to page units, the value first held to [low, high].
  static long long FromDecipoints(const Value& v, double low = -1e7, double high = 1e7) {
    return std::llround(std::clamp(v.number, low, high) * kPclUnits / 720.0);
  }

  void PageSize(long long code) {
    switch (code) {
      case 1: size_ = kExecutive; break;
      case 2: size_ = kLetter; break;
      case 3: size_ = kLegal; break;
      case 6: size_ = kLedger; break;
      case 26: size_ = kA4; break;
      default:
        problems_.Add("page size " + std::to_string(code) + " is printed on letter paper");
        size_ = kLetter;
    }
  }

  long long DotSize() const { return kPclUnits / rasterResolution_; }

  void StartRaster(bool atCursor) {
    rasterActive_ = true;
    rasterLeft_ = atCursor ? x_ : 0;
    seed_.clear();
  }

  void TransferRow(std::size_t count) {
    const std::size_t kept = std::min(count, kMaxRowData);
    if (TakeData(kept, data_)) SkipData(count - kept);
    if (!rasterActive_) StartRaster(false);
    std::string row = Decode(data_);
    const long long dot = DotSize();
    sheet_.AddRasterRow(logicalLeft_ + rasterLeft_, y_, dot, row);
    // Each row moves the cursor down one raster row, back to the raster's left edge.
    y_ = std::min(y_ + dot, kCursorLimit);
    x_ = rasterLeft_;
  }

  std::string Decode(std::string_view data) {
    std::string row;
    switch (compression_) {
      case 0: row.assign(data.substr(0, kMaxRow)); break;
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
      default: break;
    }
    if (row.size() > kMaxRow) row.resize(kMaxRow);
    seed_ = row;
    return row;
  }

  SheetSize size_ = kLetter;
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
  std::string data_;  // the raster row in hand, as it came
  long long rectWidth_ = 0;
  long long rectHeight_ = 0;
  std::vector<std::pair<long long, long long>> pushed_;
};

}  // namespace

std::vector<StreamProblem> InterpretPcl(ByteReader& in, PageSink& sink) {
  return PclPrinter(in, sink).Run();
}

PrintedJob InterpretPcl(std::string_view bytes) {
  return CollectPages(bytes, PrinterLanguage::Pcl, InterpretPcl);
}

}  // namespace ovcurve
