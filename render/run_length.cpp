#include "render/run_length.h"

#include <cstring>

namespace ovcurve {
namespace {

// The most bytes one record holds, literal or repeated.
constexpr std::size_t kMostPerRecord = 128;
// Repeats shorter than this stay inside a literal record: two bytes cost two either way,
// and breaking the literal costs its length byte again.
constexpr std::size_t kShortestRepeat = 3;

// How many bytes from `at` (up to kMostPerRecord) equal the one at `at`; eight at a time
// where they can be, as a mask is mostly long runs of one byte.
std::size_t RepeatAt(const std::uint8_t* bytes, std::size_t at, std::size_t n) {
  const std::size_t limit = n - at < kMostPerRecord ? n - at : kMostPerRecord;
  const std::uint8_t b = bytes[at];
  std::uint64_t pattern = 0;
  std::memset(&pattern, b, sizeof pattern);
  std::size_t k = 1;
  while (k + 8 <= limit) {
    std::uint64_t word;
    std::memcpy(&word, bytes + at + k, sizeof word);
    if (word != pattern) break;
    k += 8;
  }
  while (k < limit && bytes[at + k] == b) ++k;
  return k;
}

void AppendLiteral(const std::uint8_t* bytes, std::size_t n, std::string& out) {
  while (n > 0) {
    const std::size_t take = n < kMostPerRecord ? n : kMostPerRecord;
    out.push_back(static_cast<char>(take - 1));
    out.append(reinterpret_cast<const char*>(bytes), take);
    bytes += take;
    n -= take;
  }
}

}  // namespace

void AppendRunLength(const std::uint8_t* bytes, std::size_t n, std::string& out) {
  std::size_t at = 0;
  while (at < n) {
    // The bytes up to the next repeat long enough for a record of its own go as they are.
    static_assert(kShortestRepeat == 3, "the scan below looks for three equal bytes");
    std::size_t repeat = at;
    while (repeat + kShortestRepeat <= n &&
           !(bytes[repeat] == bytes[repeat + 1] && bytes[repeat] == bytes[repeat + 2]))
      ++repeat;
    if (repeat + kShortestRepeat > n) repeat = n;
    AppendLiteral(bytes + at, repeat - at, out);
    if (repeat == n) break;
    const std::size_t length = RepeatAt(bytes, repeat, n);
    out.push_back(static_cast<char>(257 - length));
    out.push_back(static_cast<char>(bytes[repeat]));
    at = repeat + length;
  }
}

}  // namespace ovcurve
