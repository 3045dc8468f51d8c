#pragma once
// The Epson ESC/P commands of an 8/9-pin dot-matrix printer that the printouts send and the
// virtual printer understands, each once: ESC, its letter and how many argument bytes follow
// the letter. The printouts build their bytes from these (escp_bytes.h); the interpreter
// dispatches on the same names.
namespace ovcurve::escp {

// ESC, `letter`, then `arguments` bytes. Commands whose arguments count data that follows
// them (bit images, user-defined characters) or that end at a NUL (tab lists) say so.
struct Command {
  char letter;
  int arguments;
};

// --- Control codes of the dot-matrix printer --------------------------------------------
// VT: down to the next vertical tab stop; with none set, down one line.
inline constexpr char kVerticalTab = '\x0b';
// SI: condensed characters, 17.14 per inch, until DC2.
inline constexpr char kSelectCondensed = '\x0f';
// DC2: condensed characters off.
inline constexpr char kCancelCondensed = '\x12';
// Control codes that change nothing on the page: BEL sounds the beeper, SO and DC4 turn
// double width for one line on and off, DC1 and DC3 select and deselect the printer, CAN
// cancels the text of the line (which the printouts never send).
inline constexpr char kBeeper = '\x07';
inline constexpr char kDoubleWidthLine = '\x0e';
inline constexpr char kSelectPrinter = '\x11';
inline constexpr char kDeselectPrinter = '\x13';
inline constexpr char kCancelDoubleWidthLine = '\x14';
inline constexpr char kCancelLine = '\x18';

// --- Printer, pitch and line spacing -----------------------------------------------------
// ESC @: initialize: pica and 1/6-inch lines.
inline constexpr Command kInitialize{'@', 0};
// ESC P, ESC M, ESC g: 10, 12 and 15 characters per inch.
inline constexpr Command kSelectPica{'P', 0};
inline constexpr Command kSelectElite{'M', 0};
inline constexpr Command kSelect15Cpi{'g', 0};
// ESC ! n: master select of pitch and print style in one byte.
inline constexpr Command kMasterSelect{'!', 1};
// Its bits that change the pitch: elite, condensed.
inline constexpr int kMasterElite = 1;
inline constexpr int kMasterCondensed = 4;
// ESC 0, ESC 1, ESC 2: line spacing 1/8, 7/72 and 1/6 inch.
inline constexpr Command kEighthInchLines{'0', 0};
inline constexpr Command kSevenSeventySecondsLines{'1', 0};
inline constexpr Command kSixthInchLines{'2', 0};
// ESC A n: line spacing n/72 inch.
inline constexpr Command kLineSpacing72{'A', 1};
// ESC 3 n: line spacing n/216 inch.
inline constexpr Command kLineSpacing216{'3', 1};
// ESC J n: down n/216 inch once, leaving the line spacing.
inline constexpr Command kAdvance216{'J', 1};
// ESC j n: up n/216 inch once.
inline constexpr Command kReverse216{'j', 1};
// ESC C n: page length of n lines; ESC C NUL n: of n inches, one argument more.
inline constexpr Command kPageLength{'C', 1};

// --- Print position --------------------------------------------------------------------
// ESC $ nL nH: to nL + 256 nH sixtieths of an inch from the left edge.
inline constexpr Command kAbsolutePosition{'$', 2};
// ESC \ nL nH: by a signed nL + 256 nH 120ths of an inch.
inline constexpr Command kRelativePosition{'\\', 2};
// ESC D n1 ... NUL, ESC B n1 ... NUL: horizontal and vertical tab stops; ESC b c n1 ... NUL:
// the vertical tab stops of channel c. The lists end at NUL, after at most 32 stops.
inline constexpr Command kHorizontalTabs{'D', 0};
inline constexpr Command kVerticalTabs{'B', 0};
inline constexpr Command kChannelTabs{'b', 1};
inline constexpr int kMostTabStops = 32;

// --- Bit images --------------------------------------------------------------------------
// ESC letter nL nH, then nL + 256 nH columns of one byte each, the top dot in bit 7.
inline constexpr int kColumnCountBytes = 2;
struct BitImage : Command {
  int dotsPerInch;  // across
};
// ESC K, ESC L, ESC Y, ESC Z: single density, double density, double density at double speed
// (no two neighbouring dots in a row), quadruple density.
inline constexpr BitImage kSingleDensityImage{{'K', kColumnCountBytes}, 60};
inline constexpr BitImage kDoubleDensityImage{{'L', kColumnCountBytes}, 120};
inline constexpr BitImage kDoubleSpeedImage{{'Y', kColumnCountBytes}, 120};
inline constexpr BitImage kQuadrupleDensityImage{{'Z', kColumnCountBytes}, 240};
// The bytes of a bit image before its columns: ESC, the letter and the column count.
inline constexpr int kBitImageHeaderBytes = 2 + kColumnCountBytes;
// ESC * m nL nH: the bit image of density mode m, its columns as above.
inline constexpr Command kSelectBitImage{'*', 1 + kColumnCountBytes};
// The 8-pin modes of ESC * and their densities.
struct BitImageMode {
  int mode;
  int dotsPerInch;
};
inline constexpr BitImageMode kEightPinModes[] = {
    {0, 60},   // single density
    {1, 120},  // double density
    {2, 120},  // double density at double speed
    {3, 240},  // quadruple density
    {4, 80},   // CRT screen
    {5, 72},   // plotter: one dot to a line's dot row
    {6, 90},   // CRT screen II
};
// The modes of a 24-pin printer, whose columns are three bytes.
inline constexpr int kFirst24PinMode = 32;
inline constexpr int kLast24PinMode = 40;
inline constexpr int k24PinColumnBytes = 3;
// ESC & NUL n m, then for each character n to m its attribute byte and 11 dot columns.
inline constexpr Command kUserDefinedCharacters{'&', 3};
inline constexpr int kUserCharacterBytes = 12;

// --- Commands that change nothing on the page ---------------------------------------------
// Print style, character sets, margins and the paper sensor: understood, and their arguments
// passed over.
inline constexpr Command kEmphasizedOn{'E', 0};
inline constexpr Command kEmphasizedOff{'F', 0};
inline constexpr Command kDoubleStrikeOn{'G', 0};
inline constexpr Command kDoubleStrikeOff{'H', 0};
inline constexpr Command kItalicOn{'4', 0};
inline constexpr Command kItalicOff{'5', 0};
inline constexpr Command kUnidirectionalLine{'<', 0};
inline constexpr Command kCancelPerforationSkip{'O', 0};
inline constexpr Command kUpperControlCodesPrinted{'6', 0};
inline constexpr Command kUpperControlCodesObeyed{'7', 0};
inline constexpr Command kPaperOutSensorOff{'8', 0};
inline constexpr Command kPaperOutSensorOn{'9', 0};
inline constexpr Command kCancelSuperSubscript{'T', 0};
inline constexpr Command kUnderline{'-', 1};
inline constexpr Command kDoubleWidth{'W', 1};
inline constexpr Command kSuperSubscript{'S', 1};
inline constexpr Command kLetterQuality{'x', 1};
inline constexpr Command kLeftMargin{'l', 1};
inline constexpr Command kRightMargin{'Q', 1};
inline constexpr Command kPerforationSkip{'N', 1};
inline constexpr Command kUnidirectional{'U', 1};
inline constexpr Command kInternationalCharacters{'R', 1};
inline constexpr Command kCharacterTable{'t', 1};
inline constexpr Command kProportional{'p', 1};
inline constexpr Command kTypeface{'k', 1};
inline constexpr Command kDoubleHeight{'w', 1};
inline constexpr Command kEnlarged{'h', 1};
inline constexpr Command kJustification{'a', 1};
inline constexpr Command kCharacterStyle{'q', 1};
inline constexpr Command kColour{'r', 1};
inline constexpr Command kPrintableControlCodes{'I', 1};
inline constexpr Command kUpperControlCodes{'m', 1};
inline constexpr Command kHalfSpeed{'s', 1};
inline constexpr Command kImmediatePrint{'i', 1};
inline constexpr Command kVerticalTabChannel{'/', 1};
inline constexpr Command kUserDefinedSet{'%', 1};
inline constexpr Command kTabIncrement{'e', 2};
inline constexpr Command kSkip{'f', 2};
inline constexpr Command kCopyRomToRam{':', 3};

// The commands that are ESC, the letter and exactly their arguments: the printer reads those
// and then acts (or not), whatever the command.
inline constexpr Command kFixedLengthCommands[] = {
    // Printer, pitch and line spacing.
    kInitialize,
    kSelectPica,
    kSelectElite,
    kSelect15Cpi,
    kMasterSelect,
    kEighthInchLines,
    kSevenSeventySecondsLines,
    kSixthInchLines,
    kLineSpacing72,
    kLineSpacing216,
    kAdvance216,
    kReverse216,
    // Print position.
    kAbsolutePosition,
    kRelativePosition,
    // Those that change nothing on the page.
    kEmphasizedOn,
    kEmphasizedOff,
    kDoubleStrikeOn,
    kDoubleStrikeOff,
    kItalicOn,
    kItalicOff,
    kUnidirectionalLine,
    kCancelPerforationSkip,
    kUpperControlCodesPrinted,
    kUpperControlCodesObeyed,
    kPaperOutSensorOff,
    kPaperOutSensorOn,
    kCancelSuperSubscript,
    kUnderline,
    kDoubleWidth,
    kSuperSubscript,
    kLetterQuality,
    kLeftMargin,
    kRightMargin,
    kPerforationSkip,
    kUnidirectional,
    kInternationalCharacters,
    kCharacterTable,
    kProportional,
    kTypeface,
    kDoubleHeight,
    kEnlarged,
    kJustification,
    kCharacterStyle,
    kColour,
    kPrintableControlCodes,
    kUpperControlCodes,
    kHalfSpeed,
    kImmediatePrint,
    kVerticalTabChannel,
    kUserDefinedSet,
    kTabIncrement,
    kSkip,
    kCopyRomToRam,
};

// The argument count of the fixed-length command `letter`, or -1 for any other letter.
constexpr int FixedArguments(unsigned char letter) {
  for (const Command& command : kFixedLengthCommands)
    if (static_cast<unsigned char>(command.letter) == letter) return command.arguments;
  return -1;
}

}  // namespace ovcurve::escp
