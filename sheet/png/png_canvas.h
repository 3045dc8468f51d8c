#pragma once
// A sheet as a PNG, drawn through cairo. Its text, in every face, is drawn from the VGA
// console font the printouts' PNG pages use, in cells of the fixed-width faces' advance: no
// font is looked up on the machine, so a table keeps its columns and the same sheet gives the
// same pixels everywhere.
#include <string>

#include "errors/error_or.h"
#include "sheet/sheet_canvas.h"

namespace ovcurve {

// Draws the sheet on a white image of `dpi` pixels per inch and writes it to `path`, or tells
// why either fails.
ErrorOr<void> WritePngSheet(const std::string& path, SheetExtent size, double dpi,
                            const SheetDrawing& draw);

}  // namespace ovcurve
