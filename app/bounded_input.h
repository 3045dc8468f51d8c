#pragma once
// Inputs of a command line that are read whole: a regular file, or "-" for the standard
// input, never more than a bound.
#include <cstddef>
#include <optional>
#include <string>

namespace ovcurve {

// The contents, or nothing with the reason in `problem` ("cannot read NAME: ..."), for a
// folder, a device, a failed read or more than `most` bytes.
std::optional<std::string> ReadBoundedInput(const std::string& path, std::size_t most,
                                            std::string& problem);

}  // namespace ovcurve
