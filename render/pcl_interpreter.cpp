#include "render/pcl_interpreter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

#include "printer_commands/control_codes.h"
#include "printer_commands/pcl_commands.h"
#include "render/pcl_raster_rows.h"
#include "render/printer_base.h"

namespace ovcurve {
namespace {

constexpr long long kLogicalLeftUnits = static_cast<long long>(kPclLogicalLeft * kPclUnits);
// The cursor stays within 100 inches of the sheet's corner, so that no sum can overflow.
constexpr long long kCursorLimit = 100LL * kPclUnits;
// Pushed cursor positions kept, as on the printer.
constexpr std::size_t kPushLimit = 20;
// Raster data read for one row: every compression method makes a row of at most kMaxRasterRow
// bytes out of no more than this; the rest of a longer row is skipped.
constexpr std::size_t kMaxRowData = 64 * 1024;

// The raster resolutions of the LaserJets, in dots per inch.
constexpr long long kRasterResolutions[] = {75, 100, 150, 200, 300, 600};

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
    compression_ = pcl::kUnencoded;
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
      case control::kEscape: return Escape();
      case control::kCarriageReturn:
        x_ = 0;
        if (lineTermination_ & pcl::kReturnFeeds) LineFeed();
        return;
      case control::kLineFeed:
        if (lineTermination_ & pcl::kFeedReturns) x_ = 0;
        return LineFeed();
      case control::kFormFeed:
        if (lineTermination_ & pcl::kFeedReturns) x_ = 0;
        return FormFeed();
      case control::kBackspace: x_ = std::max<long long>(0, x_ - hmi_); return;
      case control::kHorizontalTab:
        x_ = (x_ / (8 * hmi_ > 0 ? 8 * hmi_ : 1) + 1) * 8 * hmi_;
        return;
      case control::kNull:
      case pcl::kSelectSecondaryFont:
      case pcl::kSelectPrimaryFont:
      case control::kDelete: return;
      default: break;
    }
    if (b < control::kFirstPrintable) {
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
    if (c >= pcl::kFirstParameter && c <= pcl::kLastParameter) return Parameterized(c);
    switch (c) {
      case pcl::kReset.character:
        if (sheet_.HasMarks()) Eject();
        Reset();
        return;
      case pcl::kClearHorizontalMargins.character: return;  // there are none
      case pcl::kHalfLineFeed.character: y_ += vmi_ / 2; return;
      case pcl::kSelfTest.character:
      case pcl::kDisplayFunctionsOn.character:
      case pcl::kDisplayFunctionsOff.character: return;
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
    if (g >= pcl::kFirstGroup && g <= pcl::kLastGroup) {
      group = g;
      in_.Advance();
    }
    for (;;) {
      Value v;
      if (!ReadValue(v)) return Truncated();
      if (!in_.Have(1)) return Truncated();
      const unsigned char letter = in_.Peek();
      if (letter < pcl::kFirstLetter || letter > pcl::kLastLetter) {
        problems_.Add(std::string("malformed PCL command ESC ") + static_cast<char>(param) +
                      (group ? std::string(1, static_cast<char>(group)) : "") + " skipped");
        return;  // the byte is read again as data
      }
      in_.Advance();
      const bool last = letter <= pcl::kLastEndingLetter;
      const char upper = static_cast<char>(last ? letter : letter - pcl::kCombiningOffset);
      Apply(pcl::Command{static_cast<char>(param), static_cast<char>(group), upper}, v);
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

  void Unknown(const pcl::Command& command, const Value& v) {
    std::string name = "ESC ";
    name += command.parameter;
    if (command.group) name += command.group;
    char number[32];
    std::snprintf(number, sizeof number, "%g", v.number);
    problems_.Add("unknown PCL command " + name + number + command.letter + " skipped");
  }

  // A command the printer would act on; anything not handled here is told and skipped (with
  // its data, for a command that carries data).
  void Apply(const pcl::Command& command, const Value& v) {
    if (ApplyFamily(command, v)) return;
    Unknown(command, v);
    if (command.letter == pcl::kDataLetter) SkipData(Count(v));
  }

  bool ApplyFamily(const pcl::Command& command, const Value& v) {
    // Job control is the one family whose group character is not looked at.
    if (command.parameter == pcl::kJobControlParameter)
      return JobControl(pcl::kJobControl.With(command.letter));
    switch (pcl::Family{command.parameter, command.group}.Key()) {
      case pcl::kPageControl.Key(): return PageControl(command, v);
      case pcl::kTextSpacing.Key(): return TextSpacing(command, v);
      case pcl::kCursorByCells.Key(): return CursorByCells(command, v);
      case pcl::kMeasure.Key():
        return command.Key() == pcl::kUnitOfMeasure.Key() && UnitOfMeasure(v.Whole());
      case pcl::kMacros.Key(): return CursorStack(command, v.Whole());
      case pcl::kTransparentData.Key():
        return command.Key() == pcl::kTransparentPrint.Key() && TransparentPrint(Count(v));
      case pcl::kCursorInUnits.Key(): return CursorInPclUnits(command, v);
      case pcl::kRasterResolutionFamily.Key():
        return command.Key() == pcl::kRasterResolution.Key() && RasterResolution(v.Whole());
      case pcl::kRasterGraphics.Key(): return RasterControl(command, v.Whole());
      case pcl::kRasterTransfer.Key(): return RasterTransfer(command, v);
      case pcl::kRectangle.Key(): return Rectangle(command, v);
      case pcl::kLineWrap.Key():
      case pcl::kUnderline.Key():
      case pcl::kColourAndPattern.Key():
      case pcl::kLogicalOperation.Key():
      case pcl::kPrintQuality.Key():
      case pcl::kRasterConfiguration.Key(): return IgnoredSetting(command, v);
      // The symbol set or a font chosen by number: the one fixed-pitch font serves.
      case pcl::kPrimarySymbolSet.Key():
      case pcl::kSecondarySymbolSet.Key(): return true;
      case pcl::kPrimaryFont.Key():
      case pcl::kSecondaryFont.Key(): return FontAttributes(command, v);
      default: return false;
    }
  }

  // ESC & l: page size, vertical motion index, lines per inch, top margin, perforation skip,
  // orientation; paper source, copies, text length and the like change nothing on the page.
  bool PageControl(const pcl::Command& command, const Value& v) {
    const long long n = v.Whole();
    switch (command.Key()) {
      case pcl::kPageSize.Key(): PageSize(n); return true;
      case pcl::kVerticalMotionIndex.Key():
        vmi_ = std::clamp<long long>(std::llround(v.number * kPclUnits / 48.0), 0, kCursorLimit);
        return true;
      case pcl::kLinesPerInch.Key():
        if (n > 0 && n <= 48)
          vmi_ = kPclUnits / n;
        else if (n == 0)
          vmi_ = kPclUnits / 12;
        return true;
      case pcl::kTopMargin.Key():
        if (vmi_ > 0 && n >= 0 && n * vmi_ < SheetHeight() * kPclUnits) topMargin_ = n * vmi_;
        return true;
      case pcl::kPerforationSkip.Key(): perforationSkip_ = n != 0; return true;
      case pcl::kOrientation.Key():
        if (n != 0) problems_.Add("page orientations other than portrait are printed as portrait");
        return true;
      case pcl::kTextLength.Key():
      case pcl::kCopies.Key():
      case pcl::kPaperSource.Key():
      case pcl::kPageLength.Key():
      case pcl::kSimplexDuplex.Key():
      case pcl::kLeftOffset.Key():
      case pcl::kTopOffset.Key():
      case pcl::kOutputBin.Key():
      case pcl::kJobSeparation.Key():
      case pcl::kMediaType.Key(): return true;
      default: return false;
    }
  }

  // ESC & k: horizontal motion index, line termination, pitch mode.
  bool TextSpacing(const pcl::Command& command, const Value& v) {
    const long long n = v.Whole();
    switch (command.Key()) {
      case pcl::kHorizontalMotionIndex.Key():
        hmi_ = std::clamp<long long>(std::llround(v.number * kPclUnits / 120.0), 0, kCursorLimit);
        return true;
      case pcl::kLineTermination.Key():
        if (n >= 0 && n <= 3) lineTermination_ = static_cast<int>(n);
        return true;
      case pcl::kPitchMode.Key():
        hmi_ = n == pcl::kCompressedPitch ? kPclUnits * 3 / 50  // 50/3 characters per inch
               : n == pcl::kElitePitch    ? kPclUnits / 12
                                          : kPclUnits / 10;
        return true;
      default: return false;
    }
  }

  // ESC & a: cursor to a column, decipoints across, a row, decipoints down; left and right
  // margins and print direction are not kept.
  bool CursorByCells(const pcl::Command& command, const Value& v) {
    const long long n = v.Whole();
    switch (command.Key()) {
      case pcl::kCursorColumn.Key(): Position(x_, 0, n * hmi_, v); return true;
      case pcl::kCursorAcrossDecipoints.Key(): Position(x_, 0, FromDecipoints(v), v); return true;
      case pcl::kCursorRow.Key(): Position(y_, topMargin_ + vmi_ * 3 / 4, n * vmi_, v); return true;
      case pcl::kCursorDownDecipoints.Key():
        Position(y_, topMargin_, FromDecipoints(v), v);
        return true;
      case pcl::kLeftMargin.Key():
      case pcl::kRightMargin.Key():
      case pcl::kPrintDirection.Key(): return true;
      default: return false;
    }
  }

  // ESC * p: cursor across and down in PCL units; the pattern reference point and the
  // palette stack change nothing here.
  bool CursorInPclUnits(const pcl::Command& command, const Value& v) {
    switch (command.Key()) {
      case pcl::kCursorAcross.Key(): Position(x_, 0, FromPclUnits(v), v); return true;
      case pcl::kCursorDown.Key(): Position(y_, topMargin_, FromPclUnits(v), v); return true;
      case pcl::kPatternReferencePoint.Key():
      case pcl::kPushPopPalette.Key(): return true;
      default: return false;
    }
  }

  // ESC & u D: PCL units per inch.
  bool UnitOfMeasure(long long n) {
    if (n >= 96 && n <= 7200) pclUnit_ = static_cast<int>(n);
    return true;
  }

  // ESC & f S: push (0) and pop (1) the cursor position; macro control is not kept.
  bool CursorStack(const pcl::Command& command, long long n) {
    switch (command.Key()) {
      case pcl::kCursorStack.Key():
        if (n == pcl::kPushCursor && pushed_.size() < kPushLimit)
          pushed_.push_back({x_, y_});
        else if (n == pcl::kPopCursor && !pushed_.empty()) {
          x_ = pushed_.back().first;
          y_ = pushed_.back().second;
          pushed_.pop_back();
        }
        return true;
      case pcl::kMacroId.Key():
      case pcl::kMacroControl.Key(): return true;
      default: return false;
    }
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
  bool IgnoredSetting(const pcl::Command& command, const Value& v) {
    if (command.letter == pcl::kDataLetter) SkipData(Count(v));
    return true;
  }

  // ESC * t R: raster resolution, taken only outside a raster graphic.
  bool RasterResolution(long long n) {
    if (std::find(std::begin(kRasterResolutions), std::end(kRasterResolutions), n) !=
        std::end(kRasterResolutions)) {
      if (!rasterActive_) rasterResolution_ = static_cast<int>(n);
    } else {
      problems_.Add("raster resolution " + std::to_string(n) + " dpi is not one a LaserJet has");
    }
    return true;
  }

  // ESC * r: start raster graphics, end them; width, height, presentation and colour change
  // nothing here.
  bool RasterControl(const pcl::Command& command, long long n) {
    switch (command.Key()) {
      case pcl::kStartRaster.Key(): StartRaster(n == pcl::kRasterAtCursor); return true;
      case pcl::kEndRaster.Key(): rasterActive_ = false; return true;
      case pcl::kEndRasterAndCompression.Key():
        rasterActive_ = false;
        compression_ = pcl::kUnencoded;
        return true;
      case pcl::kRasterPresentation.Key():
      case pcl::kRasterWidth.Key():
      case pcl::kRasterHeight.Key():
      case pcl::kSimpleColour.Key(): return true;
      default: return false;
    }
  }

  // ESC * b: compression method, transfer a row of raster data, skip rows.
  bool RasterTransfer(const pcl::Command& command, const Value& v) {
    const long long n = v.Whole();
    switch (command.Key()) {
      case pcl::kCompressionMethod.Key():
        if (n >= pcl::kUnencoded && n <= pcl::kDeltaRow)
          compression_ = static_cast<int>(n);
        else
          problems_.Add("raster compression method " + std::to_string(n) + " is not supported");
        return true;
      case pcl::kTransferRasterRow.Key(): TransferRow(Count(v)); return true;
      case pcl::kSkipRasterRows.Key():
        if (!rasterActive_) StartRaster(false);
        y_ = std::clamp(y_ + n * DotSize(), -kCursorLimit, kCursorLimit);
        seed_.clear();
        return true;
      default: return false;
    }
  }

  // ESC * c: rectangle width and height in PCL units or decipoints, fill (solid black;
  // patterns are not drawn); pattern, font and picture frame numbers are not kept.
  bool Rectangle(const pcl::Command& command, const Value& v) {
    switch (command.Key()) {
      case pcl::kRectangleWidth.Key(): rectWidth_ = FromPclUnits(v); return true;
      case pcl::kRectangleHeight.Key(): rectHeight_ = FromPclUnits(v); return true;
      case pcl::kRectangleWidthDecipoints.Key():
        rectWidth_ = FromDecipoints(v, 0, 1e6);
        return true;
      case pcl::kRectangleHeightDecipoints.Key():
        rectHeight_ = FromDecipoints(v, 0, 1e6);
        return true;
      case pcl::kFillRectangle.Key():
        if (v.Whole() == pcl::kSolidFill)
          sheet_.AddDots(logicalLeft_ + x_, y_, rectWidth_, rectHeight_);
        else
          problems_.Add("patterned rectangle fills are printed as nothing");
        return true;
      case pcl::kAreaFillId.Key():
      case pcl::kFontId.Key():
      case pcl::kCharacterCode.Key():
      case pcl::kFontControl.Key():
      case pcl::kPictureFrameAnchor.Key():
      case pcl::kPlotWidth.Key():
      case pcl::kPlotHeight.Key():
      case pcl::kPictureFrameWidth.Key():
      case pcl::kPictureFrameHeight.Key(): return true;
      default: return false;
    }
  }

  // ESC ( s and ESC ) s: the primary font's pitch; the data of a downloaded character or
  // font header is skipped; spacing, height, style, weight, typeface and quality keep the
  // one font.
  bool FontAttributes(const pcl::Command& command, const Value& v) {
    switch (command.Key()) {
      case pcl::kPrimaryPitch.Key():
        if (v.number > 0.1) hmi_ = std::llround(kPclUnits / v.number);
        return true;
      case pcl::kCharacterData.Key():
      case pcl::kFontHeader.Key(): SkipData(Count(v)); return true;
      case pcl::kSecondaryPitch.Key():
      case pcl::kPrimarySpacing.Key():
      case pcl::kPrimaryHeight.Key():
      case pcl::kPrimaryStyle.Key():
      case pcl::kPrimaryStrokeWeight.Key():
      case pcl::kPrimaryTypeface.Key():
      case pcl::kPrimaryQuality.Key():
      case pcl::kSecondarySpacing.Key():
      case pcl::kSecondaryHeight.Key():
      case pcl::kSecondaryStyle.Key():
      case pcl::kSecondaryStrokeWeight.Key():
      case pcl::kSecondaryTypeface.Key():
      case pcl::kSecondaryQuality.Key(): return true;
      default: return false;
    }
  }

  // Universal exit and back to PCL keep printing; HP-GL/2 is not drawn.
  bool JobControl(const pcl::Command& command) {
    switch (command.Key()) {
      case pcl::kUniversalExit.Key():
      case pcl::kEnterPcl.Key(): return true;
      case pcl::kEnterHpgl2.Key(): problems_.Add("HP-GL/2 graphics are not drawn"); return true;
      default: return false;
    }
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
      case pcl::kExecutiveSheet: size_ = kExecutive; break;
      case pcl::kLetterSheet: size_ = kLetter; break;
      case pcl::kLegalSheet: size_ = kLegal; break;
      case pcl::kLedgerSheet: size_ = kLedger; break;
      case pcl::kA4Sheet: size_ = kA4; break;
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
    std::string row = DecodeRasterRow(compression_, data_, seed_);
    const long long dot = DotSize();
    sheet_.AddRasterRow(logicalLeft_ + rasterLeft_, y_, dot, row);
    // Each row moves the cursor down one raster row, back to the raster's left edge.
    y_ = std::min(y_ + dot, kCursorLimit);
    x_ = rasterLeft_;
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
  int compression_ = pcl::kUnencoded;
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
