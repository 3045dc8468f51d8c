#include "render/printer_language.h"

#include "printer_commands/control_codes.h"
#include "printer_commands/escp_commands.h"
#include "printer_commands/pcl_commands.h"
#include "render/escp_interpreter.h"
#include "render/pcl_interpreter.h"

namespace ovcurve {
namespace {

// The characters after ESC that only PCL has: reset, and the parameter characters of its
// families. ESC * is ESC/P's bit image too (see below).
bool PclOnly(char c) {
  return c == pcl::kReset.character || c == pcl::kPageAndTextParameter ||
         c == pcl::kJobControlParameter || c == pcl::kPrimaryFontParameter ||
         c == pcl::kSecondaryFontParameter;
}

// The ESC/P commands that tell a dot-matrix stream.
constexpr escp::Command kEscPOnly[] = {
    escp::kInitialize,         escp::kLineSpacing72,
    escp::kSingleDensityImage, escp::kDoubleDensityImage,
    escp::kDoubleSpeedImage,   escp::kQuadrupleDensityImage,
    escp::kLineSpacing216,     escp::kAdvance216,
    escp::kEighthInchLines,    escp::kSevenSeventySecondsLines,
    escp::kSixthInchLines,     escp::kPageLength,
    escp::kSelectElite,        escp::kSelectPica,
    escp::kSelect15Cpi,        escp::kLeftMargin,
    escp::kMasterSelect,       escp::kAbsolutePosition,
};

bool EscPOnly(char c) {
  for (const escp::Command& command : kEscPOnly)
    if (command.letter == c) return true;
  return false;
}

}  // namespace

PrinterLanguage DetectPrinterLanguage(std::string_view bytes) {
  for (std::size_t i = 0; i + 1 < bytes.size(); ++i) {
    if (bytes[i] != control::kEscape) continue;
    const char c = bytes[i + 1];
    if (PclOnly(c)) return PrinterLanguage::Pcl;
    // ESC * in PCL is followed by a lower-case group character, in ESC/P by a binary mode
    // number.
    if (c == pcl::kGraphicsParameter) {
      if (i + 2 < bytes.size() && bytes[i + 2] >= 'a' && bytes[i + 2] <= 'z')
        return PrinterLanguage::Pcl;
      return PrinterLanguage::EscP;
    }
    if (EscPOnly(c)) return PrinterLanguage::EscP;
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
