#pragma once
// The TOML reader the program is built with (toml++ 3.3) asks whether a character beyond
// ASCII is a blank in a few places, and for many such characters that question reaches a point
// it declares unreachable: undefined behaviour, not an error. The guard reads a study file's
// bytes before it does and refuses those places with the file, the line and the column:
//  - a character beyond ASCII outside a string or a comment (TOML allows one nowhere else, so
//    no valid file is refused for it);
//  - one right after a backslash in a basic string (never an escape);
//  - one that is the first character after a line-ending backslash in a multi-line basic
//    string and the blanks and line ends that follow it (valid TOML, yet refused).
#include <string>
#include <string_view>

#include "errors/error_or.h"

namespace ovcurve {

// `text` as the file named `name` holds it; columns count characters, as the reader's do.
ErrorOr<void> GuardTomlReader(std::string_view text, const std::string& name);

}  // namespace ovcurve
