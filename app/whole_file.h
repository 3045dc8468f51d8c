#pragma once
// Outputs made by writers that want a file name (cairo's surfaces), delivered whole or not at
// all: to a file through platform/output_file, or to the standard output.
#include <functional>
#include <string>

#include "platform/output_file/output_file.h"

namespace ovcurve {

// `write` fills a private temporary file it is given the name of (ending in the target's
// extension, or in `suffix` for "-", so that writers that tell the format by the name see
// it) and returns false with `problem` set when it cannot. Its bytes then become the whole
// of `path` (WriteWholeFile), or go to the standard output for "-". Nothing is left behind
// on any failure; an existing file keeps its contents.
bool WriteWholeOutput(
    const std::string& path, const std::string& suffix,
    const std::function<bool(const std::string& file, std::string& problem)>& write,
    std::string& problem);

// Bytes to the standard output, all of them, or the reason in `problem`.
bool WriteStandardOutput(const std::string& bytes, std::string& problem);

}  // namespace ovcurve
