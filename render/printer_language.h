#pragma once
// Which printer a byte stream was written for, and its pages.
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "render/byte_reader.h"
#include "render/page_list.h"
#include "render/page_model.h"

namespace ovcurve {

// The first command that only one of the two languages has decides; plain text is taken as
// dot-matrix output.
PrinterLanguage DetectPrinterLanguage(std::string_view bytes);

// How far into a stream read from a file the language is looked for; a stream of more plain
// text than this before its first command is taken as dot-matrix output.
constexpr std::size_t kLanguageWindow = 1024 * 1024;

// Interprets the stream as the given printer, or as the detected one.
PrintedJob InterpretPrinterStream(std::string_view bytes,
                                  std::optional<PrinterLanguage> language = std::nullopt);

// The same for a stream read as it is printed, each sheet handed to `sink` as it leaves the
// printer; returns the problems.
std::vector<StreamProblem> PrintStream(ByteReader& in, std::optional<PrinterLanguage> language,
                                       PageSink& sink);

}  // namespace ovcurve
