#pragma once
// An HP LaserJet speaking PCL, as far as the program's printouts and plain text need it:
// page control, cursor positioning, text at the default 10 characters per inch and raster
// graphics.
#include <string_view>
#include <vector>

#include "render/byte_reader.h"
#include "render/page_list.h"
#include "render/page_model.h"

namespace ovcurve {

// Page units: 600 per inch both ways (every raster resolution is a whole number of them).
constexpr int kPclUnits = 600;
// The logical page of a portrait letter sheet starts this far from the sheet's left edge.
constexpr double kPclLogicalLeft = 0.25;
constexpr double kPclFontSize = 12.0;

// Prints the stream, handing each sheet to `sink` as it leaves the printer.
std::vector<StreamProblem> InterpretPcl(ByteReader& in, PageSink& sink);
// The same for a stream in memory, keeping the sheets.
PrintedJob InterpretPcl(std::string_view bytes);

}  // namespace ovcurve
