#pragma once
// A print job as a value: the settings it prints and what the print dialog asked for. The
// printouts compute everything else from it, so a job prints the same bytes whatever the
// screen shows.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "model/protection_settings.h"

namespace ovcurve {

// The printer menu's choices "1", "2" and "3".
enum class PrinterType { EpsonIbm, LaserJet, Ke };

// The printouts by name: the word the command lines and their help texts use, the other words
// the command lines take for it, and the name a printer queue's job title gives it.
struct PrinterName {
  PrinterType printer;
  const char* word;   // "epson"
  char menuKey;       // '1': the P menu's key, which --printer takes too
  const char* alias;  // "ibm", or nullptr
  const char* title;  // "Epson/IBM"
};
extern const std::array<PrinterName, 3> kPrinterNames;

const PrinterName& NameOf(PrinterType printer);
// The printout a word names (its word, its alias or its menu key), or nothing.
std::optional<PrinterType> PrinterNamed(std::string_view word);

struct PrintJob {
  ProtectionSettings settings;
  PrinterType printer = PrinterType::EpsonIbm;
  float scale = 1.25f;              // inches per decade (Epson/IBM and LaserJet)
  std::int32_t fullLoadAmps = 100;  // hundredths of an ampere (K&E)
};

// The scale of the print dialog's field (hundredths of an inch per decade) as a job holds it.
constexpr float PrintScale(std::int32_t hundredths) { return static_cast<float>(hundredths) / 100; }

// The job's title for a printer queue: the settings file it prints and the printout,
// "MOTOR1.OV1, HP LaserJet" (settings never saved or loaded: "unsaved settings").
std::string JobTitle(const PrintJob& job, std::string_view settingsFileName);

}  // namespace ovcurve
