#include "print/print_command.h"

namespace ovcurve {

// Placeholder until printing is built.
void PrintCommand(Program&) {}

}  // namespace ovcurve
