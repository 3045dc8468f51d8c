// Line spacing is in 1/216 inch and ESC A n is n/72 inch, as on the 8/9-pin printers the
// printouts were made for. (24-pin printers and many emulators take ESC A as n/60 inch, which
// would stretch a bit-image graph 1.2 times down the page.)
#include "render/escp_interpreter.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "printer_commands/control_codes.h"
#include "printer_commands/escp_bytes.h"
#include "printer_commands/escp_commands.h"
#include "render/printer_base.h"

namespace ovcurve {
namespace {

constexpr long long kSheetHeightUnits = 11 * kEscPUnitsY;
constexpr long long kTopUnits = static_cast<long long>(kEscPTopOfForm * kEscPUnitsY);
constexpr long long kLeftUnits = static_cast<long long>(kEscPLeftMargin * kEscPUnitsX);
constexpr long long kPinUnits = kEscPUnitsY / 72;  // one dot row of 1/72 inch
// The line spacings of ESC 0, ESC 1 and ESC 2 (and of ESC @).
constexpr long long kEighthInch = kEscPUnitsY / 8;
constexpr long long kSevenSeventySeconds = 7 * kPinUnits;
constexpr long long kSixthInch = kEscPUnitsY / 6;
constexpr int kPica = kEscPUnitsX / 10;
constexpr int kElite = kEscPUnitsX / 12;
constexpr int k15Cpi = kEscPUnitsX / 15;
constexpr int kCondensed = 42;  // 17.14 characters per inch
// The unit of ESC $ and that of ESC \ at draft quality.
constexpr int kAbsoluteStep = kEscPUnitsX / 60;
constexpr int kRelativeStep = kEscPUnitsX / 120;
// Letter paper, and the wide carriage's 17-inch sheets for the 13.2-inch lines.
constexpr SheetSize kLetter{8.5, 11.0};
constexpr SheetSize kWide{17.0, 11.0};

// Page units across one dot of a bit image.
constexpr int DotWidth(int dotsPerInch) { return kEscPUnitsX / dotsPerInch; }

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
      case control::kEscape: Escape(); break;
      case control::kCarriageReturn: x_ = 0; break;
      case control::kLineFeed:
      case escp::kVerticalTab:
        x_ = 0;
        Feed(lineSpacing_);
        break;
      case control::kFormFeed: FormFeed(); break;
      case control::kBackspace: x_ = std::max<long long>(0, x_ - pitch_); break;
      case control::kHorizontalTab: x_ = (x_ / (8LL * pitch_) + 1) * 8 * pitch_; break;
      case escp::kSelectCondensed: pitch_ = kCondensed; break;
      case escp::kCancelCondensed: pitch_ = basePitch_; break;
      case control::kNull:
      case escp::kBeeper:
      case escp::kDoubleWidthLine:
      case escp::kSelectPrinter:
      case escp::kDeselectPrinter:
      case escp::kCancelDoubleWidthLine:
      case escp::kCancelLine:
      case control::kDelete: break;
      default:
        if (b < control::kFirstPrintable) {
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

  // The command after ESC: those that read their own data here, every other by its count of
  // arguments.
  void Escape() {
    if (!in_.Have(1)) return Truncated();
    const unsigned char c = in_.Byte();
    switch (c) {
      case escp::kSingleDensityImage.letter: return BitImage(escp::kSingleDensityImage);
      case escp::kDoubleDensityImage.letter: return BitImage(escp::kDoubleDensityImage);
      case escp::kDoubleSpeedImage.letter: return BitImage(escp::kDoubleSpeedImage);
      case escp::kQuadrupleDensityImage.letter: return BitImage(escp::kQuadrupleDensityImage);
      case escp::kSelectBitImage.letter: return SelectBitImage();
      case escp::kHorizontalTabs.letter:
      case escp::kVerticalTabs.letter: return SkipList(false);
      case escp::kChannelTabs.letter: return SkipList(true);
      case escp::kPageLength.letter: return PageLength();
      case escp::kUserDefinedCharacters.letter: return SkipUserCharacters();
      default: break;
    }
    const int count = escp::FixedArguments(c);
    if (count < 0) {
      problems_.Add("unknown ESC/P command " + Describe(c) + " skipped");
      return;
    }
    if (!in_.Have(static_cast<std::size_t>(count))) return Truncated();
    const unsigned char n1 = count > 0 ? in_.Peek(0) : 0;
    const unsigned char n2 = count > 1 ? in_.Peek(1) : 0;
    in_.Skip(static_cast<std::size_t>(count));
    Apply(c, n1, n2);
  }

  // A fixed-length command with its first two arguments; those not named here change
  // nothing on the page model (bold, underline, margins, character sets...).
  void Apply(unsigned char c, unsigned char n1, unsigned char n2) {
    switch (c) {
      case escp::kInitialize.letter:
        lineSpacing_ = kSixthInch;
        pitch_ = basePitch_ = kPica;
        break;
      case escp::kEighthInchLines.letter: lineSpacing_ = kEighthInch; break;
      case escp::kSevenSeventySecondsLines.letter: lineSpacing_ = kSevenSeventySeconds; break;
      case escp::kSixthInchLines.letter: lineSpacing_ = kSixthInch; break;
      case escp::kSelectPica.letter: pitch_ = basePitch_ = kPica; break;
      case escp::kSelectElite.letter: pitch_ = basePitch_ = kElite; break;
      case escp::kSelect15Cpi.letter: pitch_ = basePitch_ = k15Cpi; break;
      case escp::kLineSpacing72.letter: lineSpacing_ = n1 * kPinUnits; break;
      case escp::kLineSpacing216.letter: lineSpacing_ = n1; break;
      case escp::kAdvance216.letter: Feed(n1); break;
      case escp::kReverse216.letter: y_ = std::max(0LL, y_ - n1); break;
      case escp::kAbsolutePosition.letter:
        x_ = static_cast<long long>(escp::TwoByteNumber(n1, n2)) * kAbsoluteStep;
        break;
      case escp::kRelativePosition.letter: {
        const int v = static_cast<std::int16_t>(escp::TwoByteNumber(n1, n2));
        x_ = std::max<long long>(0, x_ + static_cast<long long>(v) * kRelativeStep);
        break;
      }
      case escp::kMasterSelect.letter:
        pitch_ = basePitch_ = (n1 & escp::kMasterElite) ? kElite : kPica;
        if (n1 & escp::kMasterCondensed) pitch_ = kCondensed;
        break;
      default: break;
    }
  }

  // ESC C n, or ESC C NUL n: the virtual paper stays 11 inches.
  void PageLength() {
    if (!in_.Have(1)) return Truncated();
    if (in_.Byte() == control::kNull) {
      if (!in_.Have(1)) return Truncated();
      in_.Advance();
    }
  }

  // Bit-image data is preceded by its column count, low byte first.
  bool ColumnCount(std::size_t& columns) {
    if (!in_.Have(escp::kColumnCountBytes)) {
      Truncated();
      return false;
    }
    columns = static_cast<std::size_t>(escp::TwoByteNumber(in_.Peek(0), in_.Peek(1)));
    in_.Skip(escp::kColumnCountBytes);
    return true;
  }

  void SelectBitImage() {
    if (!in_.Have(1)) return Truncated();
    const unsigned char m = in_.Byte();
    for (const escp::BitImageMode& mode : escp::kEightPinModes)
      if (m == mode.mode) return BitImage(DotWidth(mode.dotsPerInch));
    std::size_t columns = 0;
    if (!ColumnCount(columns)) return;
    const std::size_t perColumn =
        (m >= escp::kFirst24PinMode && m <= escp::kLast24PinMode) ? escp::k24PinColumnBytes : 1;
    problems_.Add("bit-image mode " + std::to_string(m) +
                  " is not one of an 8-pin printer; its data was skipped");
    SkipData(columns * perColumn);
  }

  void BitImage(const escp::BitImage& image) { BitImage(DotWidth(image.dotsPerInch)); }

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

  // A list of tab stops up to its NUL, after the channel number for ESC b.
  void SkipList(bool channel) {
    if (channel) {
      if (!in_.Have(1)) return Truncated();
      in_.Advance();
    }
    for (int k = 0; k < escp::kMostTabStops + 1; ++k) {
      if (!in_.Have(1)) return Truncated();
      if (in_.Byte() == control::kNull) return;
    }
    problems_.Add("tab list without its closing NUL");
  }

  void SkipUserCharacters() {
    // ESC & NUL n m, then for each character n to m its bytes (9-pin draft characters).
    if (!in_.Have(escp::kUserDefinedCharacters.arguments)) return Truncated();
    const unsigned char n = in_.Peek(1);
    const unsigned char m = in_.Peek(2);
    in_.Skip(escp::kUserDefinedCharacters.arguments);
    const std::size_t count = m >= n ? static_cast<std::size_t>(m - n + 1) : 0;
    const std::size_t bytes = count * escp::kUserCharacterBytes;
    const bool whole = in_.Skip(bytes) == bytes;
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

  std::string data_;         // the columns of the bit image in hand
  long long x_ = 0;          // from the print head's column 0, 1/720 inch
  long long y_ = kTopUnits;  // top of the current line from the top of the sheet, 1/216 inch
  long long lineSpacing_ = kSixthInch;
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
