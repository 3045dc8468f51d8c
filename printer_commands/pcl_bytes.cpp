/*
 * Builds each PCL command as a string; the two Command overloads share Written, which takes an
 * empty value for none.
 */
#include "printer_commands/pcl_bytes.h"

#include "printer_commands/control_codes.h"

namespace ovcurve::pcl {
namespace {

std::string Written(const Command& command, const std::string& value) {
  std::string bytes{control::kEscape, command.parameter};
  // Group 0 means none; appending it would put a NUL byte inside the command.
  if (command.group != 0) bytes += command.group;
  return bytes + value + command.letter;
}

}  // namespace

std::string Bytes(TwoCharacter command) { return {control::kEscape, command.character}; }

std::string Bytes(const Command& command) { return Written(command, {}); }

std::string Bytes(const Command& command, int value) {
  return Written(command, std::to_string(value));
}

}  // namespace ovcurve::pcl
