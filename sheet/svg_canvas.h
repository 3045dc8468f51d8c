#pragma once
// A sheet as SVG: text XML that names the standard PDF fonts (with the usual fallbacks) and
// places aligned text by the PDF's own metrics. Whatever the text holds (control characters,
// bytes that are not UTF-8, markup), the document parses: such characters are shown as "?",
// as the other canvases show them, and markup is escaped.
#include <string>

#include "sheet/sheet_canvas.h"

namespace ovcurve {

// The sheet drawn as a whole SVG document, titled `title`.
std::string SvgSheet(const std::string& title, SheetExtent size, const SheetDrawing& draw);

// `text` as XML character data and attribute values take it.
std::string XmlText(const std::string& text);

}  // namespace ovcurve
