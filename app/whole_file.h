#pragma once
// Outputs delivered whole or not at all: to a file through platform/output_file, or to the
// standard output for "-". Writers that want a file name (cairo's surfaces) get a private
// temporary file first.
#include <functional>
#include <string>
#include <string_view>

#include "errors/error_or.h"

namespace ovcurve {

// `write` fills a private temporary file it is given the name of (ending in the target's
// extension, or in `suffix` for "-", so that writers that tell the format by the name see
// it). Its bytes then become the whole of `path`, or go to the standard output for "-".
// Nothing is left behind on any failure; an existing file keeps its contents.
ErrorOr<void> WriteWholeOutput(const std::string& path, const std::string& suffix,
                               const std::function<ErrorOr<void>(const std::string& file)>& write);

// `bytes` as the whole of `path`, or all of them to the standard output for "-".
ErrorOr<void> WriteOutput(const std::string& path, std::string_view bytes);

}  // namespace ovcurve
