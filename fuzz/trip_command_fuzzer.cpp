// Any settings file and any words for `ovcurve trip`: refused with a reason, or a whole
// report (its JSON parses); a failure leaves no file behind.
#include <cstdint>

#include "fuzz/command_run.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ovcurve::fuzz::RunCommand("trip", ovcurve::fuzz::SplitInput(data, size, 1), "out.txt");
  return 0;
}
