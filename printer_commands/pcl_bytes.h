#pragma once
// The bytes of PCL commands, made from their names (pcl_commands.h).
#include <string>

#include "printer_commands/pcl_commands.h"

namespace ovcurve::pcl {

// ESC and the character: "ESC E".
std::string Bytes(TwoCharacter command);
// ESC, the family's characters and the letter, with no value: "ESC * r B".
std::string Bytes(const Command& command);
// The same with the value `value` before the letter: "ESC * t 150 R".
std::string Bytes(const Command& command, int value);

}  // namespace ovcurve::pcl
