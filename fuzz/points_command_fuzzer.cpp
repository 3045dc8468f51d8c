// Any settings file and any words for `ovcurve points`: refused with a reason, or the whole
// curve in the format asked for (its JSON parses, its SVG ends); a failure leaves no file.
#include <cstdint>

#include "fuzz/command_run.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ovcurve::fuzz::RunCommand("points", ovcurve::fuzz::SplitInput(data, size, 1), "out.txt");
  return 0;
}
