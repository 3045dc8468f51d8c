#pragma once
// Output files that appear whole or not at all: written under a temporary name beside the
// target, checked, flushed to the disk and renamed over it.
#include <functional>
#include <string>

namespace ovcurve {

// Writes the file through `write`, which fills the temporary path it is given and returns
// false with `problem` set when it cannot. Nothing is left behind on any failure; an
// existing file keeps its contents.
bool WriteWholeFile(const std::string& path,
                    const std::function<bool(const std::string& temporary, std::string& problem)>& write,
                    std::string& problem);

// The same for bytes already at hand.
bool WriteWholeFile(const std::string& path, const std::string& bytes, std::string& problem);

}  // namespace ovcurve
