#pragma once
// Output files that appear whole or not at all: written under a temporary name beside the
// target, checked, flushed to the disk and renamed over it.
#include <functional>
#include <string>

#include "platform/output_file/output_file.h"

namespace ovcurve {

// Writes the file through `write`, which fills the temporary path it is given and returns
// false with `problem` set when it cannot. Nothing is left behind on any failure; an
// existing file keeps its contents.
bool WriteWholeFile(
    const std::string& path,
    const std::function<bool(const std::string& temporary, std::string& problem)>& write,
    std::string& problem);

// (Bytes already at hand: WriteWholeFile of platform/output_file.)

// "-" as an output name: the file is made in the temporary folder under a name ending in
// `suffix` (writers that tell the format by the name see it), then copied to the standard
// output. Any other name: WriteWholeFile.
bool WriteWholeOutput(
    const std::string& path, const std::string& suffix,
    const std::function<bool(const std::string& file, std::string& problem)>& write,
    std::string& problem);

// Bytes to the standard output, all of them, or the reason in `problem`.
bool WriteStandardOutput(const std::string& bytes, std::string& problem);

}  // namespace ovcurve
