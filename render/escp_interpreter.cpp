// Line spacing is in 1/216 inch and ESC A n is n/72 inch, as on the 8/9-pin printers the
// printouts were made for. (24-pin printers and many emulators take ESC A as n/60 inch, which
// would stretch a bit-image graph 1.2 times down the page.)
#include "render/escp_interpreter.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "render/printer_base.h"

namespace ovcurve {
namespace {

constexpr long long kSheetHeightUnits = 11 * kEscPUnitsY;
constexpr long long kTopUnits = static_cast<long long>(kEscPTopOfForm * kEscPUnitsY);
constexpr long long kLeftUnits = static_cast<long long>(kEscPLeftMargin * kEscPUnitsX);
constexpr long long kPinUnits = kEscPUnitsY / 72;  // one dot row of 1/72 inch
constexpr int kPica = kEscPUnitsX / 10;
constexpr int kElite = kEscPUnitsX / 12;
constexpr int kCondensed = 42;  // 17.14 characters per inch
// Letter paper, and the wide carriage's 17-inch sheets for the 13.2-inch lines.
constexpr SheetSize kLetter{8.5, 11.0};
constexpr SheetSize kWide{17.0, 11.0};

// Parameters of commands that are understood but change nothing on the page model (bold,
// underline, margins, character sets...): how many bytes follow the command letter.
int IgnoredParameterCount(unsigned char c) {
  switch (c) {
    case 'E':
    case 'F':
    case 'G':
    case 'H':
    case '4':
    case '5':
    case '<':
    case 'O':
    case '6':
    case '7':
    case '8':
    case '9':
    case 'T':
    case 'P':
    case 'M':
    case 'g':
    case '@':
    case '0':
    case '1':
    case '2': return 0;
    case '-':
    case 'W':
    case 'S':
    case 'x':
    case 'l':
    case 'Q':
    case 'N':
    case 'U':
    case 'R':
    case 't':
    case 'p':
    case 'k':
    case '!':
    case 'w':
    case 'h':
    case 'a':
    case 'q':
    case 'r':
    case 'I':
    case 'm':
    case 's':
    case 'i':
    case '/':
    case '%':
    case 'A':
    case '3':
    case 'J':
    case 'j': return 1;
    case 'e':
    case 'f':
    case '$':
    case '\\': return 2;
    case ':': return 3;
    default: return -1;
  }
}

std::string Describe(unsigned char c) {
  char text[32];
  if (c > 32 && c < 127)
    std::snprintf(text, sizeof text, "ESC %c", c);
  else
    std::snprintf(text, sizeof text, "ESC byte %u", c);
  return text;
}

class EscPPrinter final : public PrinterBase {
 public:
  EscPPrinter(ByteReader& in, PageSink& sink)
      : PrinterBase(in, sink, kEscPUnitsX, kEscPUnitsY, {kLetter, kWide}) {}

 private:
  void Step() override {
    const unsigned char b = in_.Byte();
    switch (b) {
      case 27: Escape(); break;
      case 13: x_ = 0; break;
      case 10:
      case 11:
        x_ = 0;
        Feed(lineSpacing_);
        break;
      case 12: FormFeed(); break;
      case 8: x_ = std::max<long long>(0, x_ - pitch_); break;
      case 9: x_ = (x_ / (8LL * pitch_) + 1) * 8 * pitch_; break;
      case 15: pitch_ = kCondensed; break;
      case 18: pitch_ = basePitch_; break;
      case 0:
      case 7:
      case 14:
      case 17:
      case 19:
      case 20:
      case 24:
      case 127: break;
      default:
        if (b < 32) {
          problems_.Add("unknown control code " + std::to_string(b) + " ignored");
          break;
        }
        sheet_.AddChar(kEscPLeftMargin + static_cast<double>(x_) / kEscPUnitsX,
                       static_cast<double>(y_ + kEscPBaselineUnits) / kEscPUnitsY,
                       static_cast<double>(pitch_) / kEscPUnitsX, kEscPFontSize,
                       static_cast<char>(b));
        x_ += pitch_;
    }
  }

  void Escape() {
    if (!in_.Have(1)) return Truncated();
    const unsigned char c = in_.Byte();
    switch (c) {
      case 'K':
      case 'L':
      case 'Y':
      case 'Z': {
        static constexpr int width[] = {12, 6, 6, 3};
        const int index = c == 'K' ? 0 : c == 'L' ? 1 : c == 'Y' ? 2 : 3;
        return BitImage(width[index]);
      }
      case '*': return SelectBitImage();
      case '@':
        lineSpacing_ = 36;
        pitch_ = basePitch_ = kPica;
        return;
      case '0': lineSpacing_ = 27; return;
      case '1': lineSpacing_ = 21; return;
      case '2': lineSpacing_ = 36; return;
      case 'P': pitch_ = basePitch_ = kPica; return;
      case 'M': pitch_ = basePitch_ = kElite; return;
      case 'g': pitch_ = basePitch_ = kEscPUnitsX / 15; return;
      case 'D':
      case 'B':
      case 'b': return SkipList(c == 'b');
      case 'C': {  // page length; the virtual paper stays 11 inches
        if (!in_.Have(1)) return Truncated();
        if (in_.Byte() == 0) {
          if (!in_.Have(1)) return Truncated();
          in_.Advance();
        }
        return;
      }
      case '&': return SkipUserCharacters();
      default: break;
    }
    const int count = IgnoredParameterCount(c);
    if (count < 0) {
      problems_.Add("unknown ESC/P command " + Describe(c) + " skipped");
      return;
    }
    if (!in_.Have(static_cast<std::size_t>(count))) return Truncated();
    const unsigned char n1 = count > 0 ? in_.Peek(0) : 0;
    const unsigned char n2 = count > 1 ? in_.Peek(1) : 0;
    in_.Skip(static_cast<std::size_t>(count));
    switch (c) {
      case 'A': lineSpacing_ = n1 * kPinUnits; break;
      case '3': lineSpacing_ = n1; break;
      case 'J': Feed(n1); break;
      case 'j': y_ = std::max(0LL, y_ - n1); break;
      case '$': x_ = (n1 + 256LL * n2) * (kEscPUnitsX / 60); break;
      case '\\': {
        const int v = static_cast<std::int16_t>(n1 | (n2 << 8));
        x_ = std::max<long long>(0, x_ + static_cast<long long>(v) * (kEscPUnitsX / 120));
        break;
      }
      case '!':
        pitch_ = basePitch_ = (n1 & 1) ? kElite : kPica;
        if (n1 & 4) pitch_ = kCondensed;
        break;
      default: break;
    }
  }

  // Bit-image data is preceded by its column count, low byte first.
  bool ColumnCount(std::size_t& columns) {
    if (!in_.Have(2)) {
      Truncated();
      return false;
    }
    columns = in_.Peek(0) + 256u * in_.Peek(1);
    in_.Skip(2);
    return true;
  }

  void SelectBitImage() {
    if (!in_.Have(1)) return Truncated();
    const unsigned char m = in_.Byte();
    switch (m) {
      case 0: return BitImage(12);
      case 1:
      case 2: return BitImage(6);
      case 3: return BitImage(3);
      case 4: return BitImage(9);
      case 5: return BitImage(10);
      case 6: return BitImage(8);
      default: break;
    }
    std::size_t columns = 0;
    if (!ColumnCount(columns)) return;
    const std::size_t perColumn = (m >= 32 && m <= 40) ? 3 : 1;
    problems_.Add("bit-image mode " + std::to_string(m) +
                  " is not one of an 8-pin printer; its data was skipped");
    SkipData(columns * perColumn);
  }

  // Eight pins, bit 7 on top; each column is `dotWidth` page units wide.
  void BitImage(int dotWidth) {
    std::size_t columns = 0;
    if (!ColumnCount(columns)) return;
    TakeData(columns, data_);  // a short image is told, and what arrived is printed
    const std::string_view data = data_;
    const std::size_t have = data.size();
    const long long left = kLeftUnits + x_;
    for (int pin = 0; pin < 8; ++pin) {
      const unsigned bit = 0x80u >> pin;
      std::size_t c = 0;
      while (c < data.size()) {
        if (!(static_cast<unsigned char>(data[c]) & bit)) {
          ++c;
          continue;
        }
        const std::size_t start = c;
        while (c < data.size() && (static_cast<unsigned char>(data[c]) & bit)) ++c;
        sheet_.AddDots(left + static_cast<long long>(start) * dotWidth, y_ + pin * kPinUnits,
                       static_cast<long long>(c - start) * dotWidth, kPinUnits);
      }
    }
    x_ += static_cast<long long>(have) * dotWidth;
  }

  void SkipList(bool channel) {
    if (channel) {
      if (!in_.Have(1)) return Truncated();
      in_.Advance();
    }
    for (int k = 0; k < 33; ++k) {
      if (!in_.Have(1)) return Truncated();
      if (in_.Byte() == 0) return;
    }
    problems_.Add("tab list without its closing NUL");
  }

  void SkipUserCharacters() {
    // ESC & 0 n m, then for each character a1 and 11 data bytes (9-pin draft characters).
    if (!in_.Have(3)) return Truncated();
    const unsigned char n = in_.Peek(1);
    const unsigned char m = in_.Peek(2);
    in_.Skip(3);
    const std::size_t count = m >= n ? static_cast<std::size_t>(m - n + 1) : 0;
    const bool whole = in_.Skip(count * 12) == count * 12;
    problems_.Add("user-defined characters are not printed");
    if (!whole) Truncated();
  }

  // Continuous paper: a line feed past the bottom of a sheet goes on onto the next one.
  void Feed(long long units) {
    y_ += units;
    while (y_ >= kSheetHeightUnits && !Stopped()) {
      Eject();
      y_ -= kSheetHeightUnits;
    }
  }

  void FormFeed() {
    Eject();
    x_ = 0;
    y_ = kTopUnits;
  }

  void Eject() override {
    // The wide-carriage printouts go on a sheet wide enough for their 13.2-inch lines.
    const SheetSize size = sheet_.RightmostInches() > kLetter.width + 1e-9 ? kWide : kLetter;
    pages_.Eject(sheet_.Finish(size.width, size.height));
  }

  std::string data_;            // the columns of the bit image in hand
  long long x_ = 0;             // from the print head's column 0, 1/720 inch
  long long y_ = kTopUnits;     // top of the current line from the top of the sheet, 1/216 inch
  long long lineSpacing_ = 36;  // 1/6 inch
  int pitch_ = kPica;
  int basePitch_ = kPica;
};

}  // namespace

std::vector<StreamProblem> InterpretEscP(ByteReader& in, PageSink& sink) {
  return EscPPrinter(in, sink).Run();
}

PrintedJob InterpretEscP(std::string_view bytes) {
  return CollectPages(bytes, PrinterLanguage::EscP, InterpretEscP);
}

}  // namespace ovcurve
