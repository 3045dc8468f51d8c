#pragma once
// The run-length encoding that PDF's RunLengthDecode filter reads: a length byte n, then
// n + 1 bytes as they are (n < 128) or one byte repeated 257 - n times (n > 128); 128 ends
// the data. A sheet's dot mask, mostly rows of one byte, shrinks by two orders of magnitude
// before it is deflated, which costs far less than deflating the rows themselves.
#include <cstddef>
#include <cstdint>
#include <string>

namespace ovcurve {

// The end-of-data byte.
inline constexpr char kRunLengthEnd = static_cast<char>(128);

// Appends the encoding of the n bytes at `bytes` (without the end byte) to `out`.
void AppendRunLength(const std::uint8_t* bytes, std::size_t n, std::string& out);

}  // namespace ovcurve
