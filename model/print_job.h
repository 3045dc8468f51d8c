#pragma once
// A print job as a value: the settings it prints and what the print dialog asked for. The
// printouts compute everything else from it, so a job prints the same bytes whatever the
// screen shows.
#include <cstdint>
#include <string>
#include <string_view>

#include "model/protection_settings.h"

namespace ovcurve {

// The printer menu's choices "1", "2" and "3".
enum class PrinterType { EpsonIbm, LaserJet, Ke };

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
