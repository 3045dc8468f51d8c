#include "render/printer_language.h"

#include <cstring>

#include "render/escp_interpreter.h"
#include "render/pcl_interpreter.h"

namespace ovcurve {

PrinterLanguage DetectPrinterLanguage(std::string_view bytes) {
  for (std::size_t i = 0; i + 1 < bytes.size(); ++i) {
    if (bytes[i] != 27) continue;
    const char c = bytes[i + 1];
    // Reset, and the parameterized families of PCL (ESC * is ESC/P's bit image too, but
    // there a binary mode number follows, never a lower-case letter).
    if (c == 'E' || c == '&' || c == '%' || c == '(' || c == ')') return PrinterLanguage::Pcl;
    if (c == '*') {
      if (i + 2 < bytes.size() && bytes[i + 2] >= 'a' && bytes[i + 2] <= 'z')
        return PrinterLanguage::Pcl;
      return PrinterLanguage::EscP;
    }
    if (std::strchr("@AKLYZ3J0123CMPgl!$", c) != nullptr && c != 0) return PrinterLanguage::EscP;
  }
  return PrinterLanguage::EscP;
}

PrintedJob InterpretPrinterStream(std::string_view bytes, std::optional<PrinterLanguage> language) {
  const PrinterLanguage chosen = language ? *language : DetectPrinterLanguage(bytes);
  return chosen == PrinterLanguage::Pcl ? InterpretPcl(bytes) : InterpretEscP(bytes);
}

std::vector<StreamProblem> PrintStream(ByteReader& in, std::optional<PrinterLanguage> language,
                                       PageSink& sink) {
  const PrinterLanguage chosen =
      language ? *language : DetectPrinterLanguage(in.Ahead(kLanguageWindow));
  return chosen == PrinterLanguage::Pcl ? InterpretPcl(in, sink) : InterpretEscP(in, sink);
}

}  // namespace ovcurve
