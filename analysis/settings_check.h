#pragma once
// Whether a settings file's values describe a relay whose trip times can be worked out.
#include <string>

#include "state/protection_settings.h"

namespace ovcurve {

// Empty when the curve model can work with the settings; otherwise why not, naming the
// setting: a current that is not a positive finite number (the underload current may be 0,
// which turns it off), a stall time below 1 s, a negative delay, a line frequency other
// than "60" or "50". Values outside the dialogs' ranges are otherwise accepted: the
// arithmetic holds for them.
std::string UnusableSettingsReason(const ProtectionSettings& settings);

}  // namespace ovcurve
