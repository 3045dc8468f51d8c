#pragma once
// An 8/9-pin Epson ESC/P dot-matrix printer on continuous paper, as far as the program's
// printouts and plain text need it.
#include <string_view>
#include <vector>

#include "render/byte_reader.h"
#include "render/page_list.h"
#include "render/page_model.h"

namespace ovcurve {

// Page units: 720 per inch across (every bit-image density and character pitch is a whole
// number of them) and 216 per inch down (the finest line feed of a 9-pin printer).
constexpr int kEscPUnitsX = 720;
constexpr int kEscPUnitsY = 216;
// Where the print head's column 0 and the first line of a sheet stand on the paper.
constexpr double kEscPLeftMargin = 0.25;
constexpr double kEscPTopOfForm = 0.25;
// The text baseline lies 7 dot rows below the top of a line: capitals use the top 7 pins.
constexpr int kEscPBaselineUnits = 21;
constexpr double kEscPFontSize = 10.5;

// Prints the stream, handing each sheet to `sink` as it leaves the printer.
std::vector<StreamProblem> InterpretEscP(ByteReader& in, PageSink& sink);
// The same for a stream in memory, keeping the sheets.
PrintedJob InterpretEscP(std::string_view bytes);

}  // namespace ovcurve
