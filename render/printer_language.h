#pragma once
// Which printer a byte stream was written for, and its pages.
#include <optional>
#include <string_view>

#include "render/page_model.h"

namespace ovcurve {

// The first command that only one of the two languages has decides; plain text is taken as
// dot-matrix output.
PrinterLanguage DetectPrinterLanguage(std::string_view bytes);

// Interprets the stream as the given printer, or as the detected one.
PrintedJob InterpretPrinterStream(std::string_view bytes,
                                  std::optional<PrinterLanguage> language = std::nullopt);

}  // namespace ovcurve
