#pragma once
// Text for the standard PDF fonts, which set single bytes in WinAnsi (the Latin text encoding
// they all have glyphs for): the sheet's text comes as UTF-8 (file names among it).
#include <string>

namespace ovcurve {

// `utf8` in WinAnsi bytes; a character the encoding lacks, a control character and a byte
// that is not part of well-formed UTF-8 each become "?".
std::string WinAnsiText(const std::string& utf8);

}  // namespace ovcurve
