#pragma once
// The PCL commands of a LaserJet that the printout sends and the virtual printer understands,
// each once. Most are parameterized: ESC, a parameter character, a group character, a value
// and the letter that names the command in its family ("ESC * b 82 W"); a few are ESC and one
// character. The printout builds its bytes from these (pcl_bytes.h); the interpreter
// dispatches on the same names.
#include <cstdint>

namespace ovcurve::pcl {

// --- Control codes of the LaserJet ------------------------------------------------------
// SO, SI: the secondary and the primary font; the one font serves both.
inline constexpr char kSelectSecondaryFont = '\x0e';
inline constexpr char kSelectPrimaryFont = '\x0f';

// --- ESC and one character ----------------------------------------------------------------
struct TwoCharacter {
  char character;
};
// ESC E: printer reset: the sheet in hand out, every setting back to its default.
inline constexpr TwoCharacter kReset{'E'};
// ESC 9: clear the horizontal margins.
inline constexpr TwoCharacter kClearHorizontalMargins{'9'};
// ESC =: down half a line.
inline constexpr TwoCharacter kHalfLineFeed{'='};
// ESC z, ESC Y, ESC Z: self test, display functions on and off: nothing on the page.
inline constexpr TwoCharacter kSelfTest{'z'};
inline constexpr TwoCharacter kDisplayFunctionsOn{'Y'};
inline constexpr TwoCharacter kDisplayFunctionsOff{'Z'};

// --- How a parameterized command is written ---------------------------------------------
// The parameter character, then (in most families) a group character.
inline constexpr char kFirstParameter = '!';
inline constexpr char kLastParameter = '/';
inline constexpr char kFirstGroup = '`';
inline constexpr char kLastGroup = '~';
// The letter after a value: upper case ends the command; lower case (the upper-case letter
// plus kCombiningOffset) combines another value field of the same family into it.
inline constexpr char kFirstLetter = '@';
inline constexpr char kLastEndingLetter = '^';
inline constexpr char kLastLetter = '~';
inline constexpr int kCombiningOffset = 'a' - 'A';
// The letter of the commands that carry data: the value counts the bytes that follow.
inline constexpr char kDataLetter = 'W';

// The parameter characters of the families.
inline constexpr char kPageAndTextParameter = '&';
inline constexpr char kGraphicsParameter = '*';
inline constexpr char kPrimaryFontParameter = '(';
inline constexpr char kSecondaryFontParameter = ')';
inline constexpr char kJobControlParameter = '%';

// What the interpreter dispatches on: parameter, group and letter in one number.
constexpr std::uint32_t CommandKey(char parameter, char group, char letter) {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(parameter)) << 16 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(group)) << 8 |
         static_cast<unsigned char>(letter);
}

// One command: its family's characters and its upper-case letter.
struct Command {
  char parameter;
  char group;  // none (0) for the font selection by number and for job control
  char letter;
  constexpr std::uint32_t Key() const { return CommandKey(parameter, group, letter); }
};

// The commands that share a parameter and a group character.
struct Family {
  char parameter;
  char group;
  constexpr Command With(char letter) const { return {parameter, group, letter}; }
  constexpr std::uint32_t Key() const { return CommandKey(parameter, group, 0); }
};

// --- ESC & l: page control --------------------------------------------------------------
inline constexpr Family kPageControl{kPageAndTextParameter, 'l'};
inline constexpr Command kPageSize = kPageControl.With('A');
// Its sheets by number.
inline constexpr int kExecutiveSheet = 1;
inline constexpr int kLetterSheet = 2;
inline constexpr int kLegalSheet = 3;
inline constexpr int kLedgerSheet = 6;
inline constexpr int kA4Sheet = 26;
// Vertical motion index: the line spacing in 1/48 inch.
inline constexpr Command kVerticalMotionIndex = kPageControl.With('C');
inline constexpr Command kLinesPerInch = kPageControl.With('D');
inline constexpr Command kTopMargin = kPageControl.With('E');
inline constexpr Command kPerforationSkip = kPageControl.With('L');
inline constexpr Command kOrientation = kPageControl.With('O');
inline constexpr Command kTextLength = kPageControl.With('F');
inline constexpr Command kCopies = kPageControl.With('X');
inline constexpr Command kPaperSource = kPageControl.With('H');
inline constexpr Command kPageLength = kPageControl.With('P');
inline constexpr Command kSimplexDuplex = kPageControl.With('S');
inline constexpr Command kLeftOffset = kPageControl.With('U');
inline constexpr Command kTopOffset = kPageControl.With('Z');
inline constexpr Command kOutputBin = kPageControl.With('G');
inline constexpr Command kJobSeparation = kPageControl.With('T');
inline constexpr Command kMediaType = kPageControl.With('M');

// --- ESC & k: text spacing --------------------------------------------------------------
inline constexpr Family kTextSpacing{kPageAndTextParameter, 'k'};
// Horizontal motion index: the character pitch in 1/120 inch.
inline constexpr Command kHorizontalMotionIndex = kTextSpacing.With('H');
// Line termination, 0 to 3, of two bits: a CR feeds a line too; an LF or FF returns the
// carriage too.
inline constexpr Command kLineTermination = kTextSpacing.With('G');
inline constexpr int kReturnFeeds = 1;
inline constexpr int kFeedReturns = 2;
// Pitch mode: 10 characters per inch, or one of these.
inline constexpr Command kPitchMode = kTextSpacing.With('S');
inline constexpr int kCompressedPitch = 2;  // 16.67 per inch
inline constexpr int kElitePitch = 4;       // 12 per inch

// --- ESC & a: cursor by columns, rows and decipoints; margins -----------------------------
inline constexpr Family kCursorByCells{kPageAndTextParameter, 'a'};
inline constexpr Command kCursorColumn = kCursorByCells.With('C');
inline constexpr Command kCursorAcrossDecipoints = kCursorByCells.With('H');
inline constexpr Command kCursorRow = kCursorByCells.With('R');
inline constexpr Command kCursorDownDecipoints = kCursorByCells.With('V');
inline constexpr Command kLeftMargin = kCursorByCells.With('L');
inline constexpr Command kRightMargin = kCursorByCells.With('M');
inline constexpr Command kPrintDirection = kCursorByCells.With('P');

// --- ESC & u, ESC & f, ESC & p ----------------------------------------------------------
inline constexpr Family kMeasure{kPageAndTextParameter, 'u'};
// PCL units per inch.
inline constexpr Command kUnitOfMeasure = kMeasure.With('D');
inline constexpr Family kMacros{kPageAndTextParameter, 'f'};
// Push (kPushCursor) or pop (kPopCursor) the cursor position.
inline constexpr Command kCursorStack = kMacros.With('S');
inline constexpr int kPushCursor = 0;
inline constexpr int kPopCursor = 1;
inline constexpr Command kMacroId = kMacros.With('Y');
inline constexpr Command kMacroControl = kMacros.With('X');
inline constexpr Family kTransparentData{kPageAndTextParameter, 'p'};
// The next n bytes are printed as characters, whatever they are.
inline constexpr Command kTransparentPrint = kTransparentData.With('X');

// --- ESC & s, ESC & d: line wrap, underline; nothing on the page -------------------------
inline constexpr Family kLineWrap{kPageAndTextParameter, 's'};
inline constexpr Family kUnderline{kPageAndTextParameter, 'd'};

// --- ESC * p: cursor in PCL units --------------------------------------------------------
inline constexpr Family kCursorInUnits{kGraphicsParameter, 'p'};
inline constexpr Command kCursorAcross = kCursorInUnits.With('X');
inline constexpr Command kCursorDown = kCursorInUnits.With('Y');
inline constexpr Command kPatternReferencePoint = kCursorInUnits.With('R');
inline constexpr Command kPushPopPalette = kCursorInUnits.With('P');

// --- ESC * t, ESC * r, ESC * b: raster graphics -------------------------------------------
inline constexpr Family kRasterResolutionFamily{kGraphicsParameter, 't'};
// Dots per inch of the raster.
inline constexpr Command kRasterResolution = kRasterResolutionFamily.With('R');
inline constexpr Family kRasterGraphics{kGraphicsParameter, 'r'};
// Start raster graphics at the left edge (0) or at the cursor (kRasterAtCursor).
inline constexpr Command kStartRaster = kRasterGraphics.With('A');
inline constexpr int kRasterAtCursor = 1;
// End raster graphics; the second form also sets compression back to unencoded.
inline constexpr Command kEndRaster = kRasterGraphics.With('B');
inline constexpr Command kEndRasterAndCompression = kRasterGraphics.With('C');
// Raster presentation: along the physical page (kAlongPhysicalPage) or the logical page.
inline constexpr Command kRasterPresentation = kRasterGraphics.With('F');
inline constexpr int kAlongPhysicalPage = 3;
inline constexpr Command kRasterWidth = kRasterGraphics.With('S');
inline constexpr Command kRasterHeight = kRasterGraphics.With('T');
inline constexpr Command kSimpleColour = kRasterGraphics.With('U');
inline constexpr Family kRasterTransfer{kGraphicsParameter, 'b'};
// How the rows that follow are coded.
inline constexpr Command kCompressionMethod = kRasterTransfer.With('M');
inline constexpr int kUnencoded = 0;
inline constexpr int kRunLength = 1;  // pairs: repeat count - 1, byte
inline constexpr int kTiffPackBits = 2;
inline constexpr int kDeltaRow = 3;  // changes against the row before
// ESC * b n W, then the n bytes of one raster row.
inline constexpr Command kTransferRasterRow = kRasterTransfer.With(kDataLetter);
// Down n raster rows, printing nothing.
inline constexpr Command kSkipRasterRows = kRasterTransfer.With('Y');

// --- ESC * c: rectangles, and the numbers of patterns, fonts and plots --------------------
inline constexpr Family kRectangle{kGraphicsParameter, 'c'};
inline constexpr Command kRectangleWidth = kRectangle.With('A');
inline constexpr Command kRectangleHeight = kRectangle.With('B');
inline constexpr Command kRectangleWidthDecipoints = kRectangle.With('H');
inline constexpr Command kRectangleHeightDecipoints = kRectangle.With('V');
// Fill the rectangle at the cursor: solid black (kSolidFill) or a pattern.
inline constexpr Command kFillRectangle = kRectangle.With('P');
inline constexpr int kSolidFill = 0;
inline constexpr Command kAreaFillId = kRectangle.With('G');
inline constexpr Command kFontId = kRectangle.With('D');
inline constexpr Command kCharacterCode = kRectangle.With('E');
inline constexpr Command kFontControl = kRectangle.With('F');
inline constexpr Command kPictureFrameAnchor = kRectangle.With('T');
inline constexpr Command kPlotWidth = kRectangle.With('K');
inline constexpr Command kPlotHeight = kRectangle.With('L');
inline constexpr Command kPictureFrameWidth = kRectangle.With('X');
inline constexpr Command kPictureFrameHeight = kRectangle.With('Y');

// --- ESC * v, * l, * o, * g: colour and pattern, logical operation, print quality, raster
// configuration; nothing on the page ------------------------------------------------------
inline constexpr Family kColourAndPattern{kGraphicsParameter, 'v'};
inline constexpr Family kLogicalOperation{kGraphicsParameter, 'l'};
inline constexpr Family kPrintQuality{kGraphicsParameter, 'o'};
inline constexpr Family kRasterConfiguration{kGraphicsParameter, 'g'};

// --- ESC ( and ESC ): the primary and secondary fonts ------------------------------------
// With no group: the symbol set, or a font chosen by its number.
inline constexpr Family kPrimarySymbolSet{kPrimaryFontParameter, 0};
inline constexpr Family kSecondarySymbolSet{kSecondaryFontParameter, 0};
// ESC ( s, ESC ) s: the font's attributes.
inline constexpr Family kPrimaryFont{kPrimaryFontParameter, 's'};
inline constexpr Family kSecondaryFont{kSecondaryFontParameter, 's'};
// Characters per inch.
inline constexpr Command kPrimaryPitch = kPrimaryFont.With('H');
inline constexpr Command kSecondaryPitch = kSecondaryFont.With('H');
// ESC ( s n W: a downloaded character's n bytes; ESC ) s n W: a font header's.
inline constexpr Command kCharacterData = kPrimaryFont.With(kDataLetter);
inline constexpr Command kFontHeader = kSecondaryFont.With(kDataLetter);
inline constexpr Command kPrimarySpacing = kPrimaryFont.With('P');
inline constexpr Command kPrimaryHeight = kPrimaryFont.With('V');
inline constexpr Command kPrimaryStyle = kPrimaryFont.With('S');
inline constexpr Command kPrimaryStrokeWeight = kPrimaryFont.With('B');
inline constexpr Command kPrimaryTypeface = kPrimaryFont.With('T');
inline constexpr Command kPrimaryQuality = kPrimaryFont.With('Q');
inline constexpr Command kSecondarySpacing = kSecondaryFont.With('P');
inline constexpr Command kSecondaryHeight = kSecondaryFont.With('V');
inline constexpr Command kSecondaryStyle = kSecondaryFont.With('S');
inline constexpr Command kSecondaryStrokeWeight = kSecondaryFont.With('B');
inline constexpr Command kSecondaryTypeface = kSecondaryFont.With('T');
inline constexpr Command kSecondaryQuality = kSecondaryFont.With('Q');

// --- ESC %: job control; a group character, if any, is not looked at ----------------------
inline constexpr Family kJobControl{kJobControlParameter, 0};
// ESC % -12345 X: universal exit language.
inline constexpr Command kUniversalExit = kJobControl.With('X');
inline constexpr Command kEnterPcl = kJobControl.With('A');
inline constexpr Command kEnterHpgl2 = kJobControl.With('B');

}  // namespace ovcurve::pcl
