#pragma once
// Inputs of a command line that are read whole: a regular file, or "-" for the standard
// input, never more than a bound.
#include <cstddef>
#include <string>

#include "errors/error_or.h"

namespace ovcurve {

// The contents, or the reason ("cannot read NAME: ...") for a folder, a device, a failed
// read or more than `most` bytes.
ErrorOr<std::string> ReadBoundedInput(const std::string& path, std::size_t most);

}  // namespace ovcurve
