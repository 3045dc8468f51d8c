// Any two settings files and any words for `ovcurve compare`: refused with a reason, or a
// whole review sheet, PDF or PNG as the first byte chooses; a failure leaves no file.
#include <cstdint>

#include "fuzz/command_run.h"

// fontconfig keeps what cairo's font cache asked of it until the process ends: not the
// program's to free (tests/sanitizer/lsan.supp says the same for the tests).
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const char* out = data[0] % 2 ? "out.png" : "out.pdf";
  ovcurve::fuzz::RunCommand("compare", ovcurve::fuzz::SplitInput(data + 1, size - 1, 2), out);
  return 0;
}
