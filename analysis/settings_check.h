#pragma once
// Whether a settings file's values describe a relay whose trip times can be worked out.
#include <string>

#include "model/protection_settings.h"

namespace ovcurve {

// Empty when the curve model can work with the settings; otherwise why not, naming the
// setting: a current outside 1e-6 to 1e6 x FLA (the underload current may also be 0, which
// turns it off), a stall time below 1 s, an IOC delay below 1 cycle, a negative delay, a line
// frequency other than "60" or "50". Values outside the dialogs' ranges are otherwise
// accepted: within these bounds every time, ampere value and graph position of the curve is
// a finite single-precision number.
std::string UnusableSettingsReason(const ProtectionSettings& settings);

}  // namespace ovcurve
