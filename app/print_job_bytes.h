#pragma once
#include <cstdint>
#include <string>

#include "state/protection_settings.h"

namespace ovcurve {

// The bytes of a whole print job, check line first, as the P command sends it from the VGA
// screen for these settings (printScale in inches per decade, fullLoadAmps in hundredths of
// an ampere); for printing without the screen.
std::string PrintJobBytes(const ProtectionSettings& settings, const std::string& printerType,
                          float printScale, std::int32_t fullLoadAmps);

}  // namespace ovcurve
