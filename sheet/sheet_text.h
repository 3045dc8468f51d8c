#pragma once
// The sheet's text comes as UTF-8 (file names among it) and goes to two kinds of font: the
// standard PDF fonts, which set single bytes in WinAnsi (the Latin text encoding they all have
// glyphs for), and cairo's, which takes well-formed UTF-8. Both canvases show the same
// stand-in for what cannot be shown, so that a name that is not well-formed UTF-8 gives the
// same sheet in either format.
#include <string>

namespace ovcurve {

// `utf8` in WinAnsi bytes; a character the encoding lacks, a control character and a byte
// that is not part of well-formed UTF-8 each become "?".
std::string WinAnsiText(const std::string& utf8);

// `utf8` with each control character and each byte that is not part of well-formed UTF-8
// made "?"; every other character kept.
std::string ShownUtf8Text(const std::string& utf8);

}  // namespace ovcurve
