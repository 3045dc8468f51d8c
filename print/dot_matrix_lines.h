#pragma once
// The line spacings of the dot-matrix printouts (Epson/IBM and K&E): one for the bit-image
// bands of the graph, one for the text around it.
#include "printer_commands/escp_bytes.h"

namespace ovcurve {

// ESC A 8: lines of 8/72 inch, at which the eight-dot bands of a bit image touch.
inline constexpr auto kBandSpacing = escp::Bytes(escp::kLineSpacing72, 8);
// ESC A 12: lines of 12/72 (one sixth of an) inch again, for text.
inline constexpr auto kTextSpacing = escp::Bytes(escp::kLineSpacing72, 12);

}  // namespace ovcurve
