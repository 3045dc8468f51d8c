// Any byte stream to the virtual printer, as ESC/P, as PCL and as the language it detects.
// The interpreters must end, and every dot they put down must lie on its sheet.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "render/printer_language.h"

namespace {

using namespace ovcurve;

void ExpectSound(const PrintedJob& job) {
  if (job.pages.size() > 1001) {
    std::fprintf(stderr, "printer stream: %zu pages\n", job.pages.size());
    std::abort();
  }
  for (const Page& page : job.pages) {
    if (!(page.width > 0 && page.height > 0 && page.unitsX > 0 && page.unitsY > 0)) {
      std::fprintf(stderr, "printer stream: a sheet without a size\n");
      std::abort();
    }
    const long long right = static_cast<long long>(page.width * page.unitsX + 0.5);
    const long long bottom = static_cast<long long>(page.height * page.unitsY + 0.5);
    for (const DotRun& d : page.dots) {
      if (d.x < 0 || d.y < 0 || d.width <= 0 || d.height <= 0 ||
          static_cast<long long>(d.x) + d.width > right ||
          static_cast<long long>(d.y) + d.height > bottom) {
        std::fprintf(stderr, "printer stream: dots %d,%d %dx%d off a sheet of %lldx%lld\n", d.x,
                     d.y, d.width, d.height, right, bottom);
        std::abort();
      }
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 2000) return -1;  // raster commands are short; long streams only repeat them
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  ExpectSound(InterpretPrinterStream(bytes, PrinterLanguage::EscP));
  ExpectSound(InterpretPrinterStream(bytes, PrinterLanguage::Pcl));
  ExpectSound(InterpretPrinterStream(bytes, std::nullopt));
  return 0;
}
