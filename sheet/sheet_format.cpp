#include "sheet/sheet_format.h"

#include <cctype>

#include "render/path_parts.h"

namespace ovcurve {

std::optional<SheetFormat> SheetFormatFor(const std::string& path) {
  std::string ext = SplitExtension(path).extension;
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (ext == ".pdf") return SheetFormat::Pdf;
  if (ext == ".svg") return SheetFormat::Svg;
  if (ext == ".png") return SheetFormat::Png;
  return std::nullopt;
}

}  // namespace ovcurve
