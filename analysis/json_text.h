#pragma once
// Text as a JSON string, whatever its bytes: the data files and reports stay JSON that any
// reader takes even when a name or a file's field holds bytes that are not UTF-8.
#include <string>
#include <string_view>

namespace ovcurve {

// Quoted and escaped: quotes, backslashes and control characters escaped, UTF-8 sequences
// kept as they are, and any other byte taken as the Latin-1 character of that number.
std::string JsonText(std::string_view text);

}  // namespace ovcurve
