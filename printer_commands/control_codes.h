#pragma once
// The control codes that both printers take alike, the dot-matrix printer and the LaserJet:
// single bytes below the space, each a command of its own. Those that mean one thing to one
// printer and another (or nothing) to the other are named in escp_commands.h and
// pcl_commands.h.
namespace ovcurve::control {

// ESC: the next bytes are a command.
inline constexpr char kEscape = '\x1b';
// CR: the print position back to the left edge of the line.
inline constexpr char kCarriageReturn = '\r';
// LF: down one line (at the line spacing in force).
inline constexpr char kLineFeed = '\n';
// FF: the sheet out; printing goes on at the top of the next one.
inline constexpr char kFormFeed = '\f';
// BS: back one character.
inline constexpr char kBackspace = '\b';
// HT: on to the next tab stop, every eight characters.
inline constexpr char kHorizontalTab = '\t';
// NUL and DEL: padding on the line, which prints nothing.
inline constexpr char kNull = '\0';
inline constexpr char kDelete = '\x7f';

// CR LF, how every printed line ends: back to the left edge, then down, whatever the
// printer's setting for what a lone CR or LF does.
inline constexpr char kEndOfLine[] = {kCarriageReturn, kLineFeed, '\0'};

// The bytes below it are control codes; it and above print.
inline constexpr unsigned char kFirstPrintable = ' ';

}  // namespace ovcurve::control
