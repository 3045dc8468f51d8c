#pragma once
// A sheet as a PNG, drawn through cairo. Its text, in every face, is drawn from the VGA
// console font the printouts' PNG pages use, in cells of the fixed-width faces' advance: no
// font is looked up on the machine, so a table keeps its columns and the same sheet gives the
// same pixels everywhere.
#include <string>

#include "errors/error_or.h"
#include "sheet/sheet_canvas.h"

namespace ovcurve {

// Draws the sheet on a white image of `dpi` pixels per inch: the PNG file's bytes, or why
// either fails (naming the output `path` the bytes are for).
ErrorOr<std::string> PngSheetBytes(const std::string& path, SheetExtent size, double dpi,
                                   const SheetDrawing& draw);

}  // namespace ovcurve
