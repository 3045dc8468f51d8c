#pragma once
// The formats a sheet is written in, and the PNG's resolution.
#include <optional>
#include <string>

namespace ovcurve {

enum class SheetFormat { Pdf, Svg, Png };

// Pixels per inch of a PNG sheet: fine enough to read a table's smallest type.
constexpr double kSheetPngDpi = 150;

// The format a file name's extension (.pdf, .svg, .png, in any case) asks for; nothing for
// any other name.
std::optional<SheetFormat> SheetFormatFor(const std::string& path);

}  // namespace ovcurve
