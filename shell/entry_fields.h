#pragma once
#include <string>

#include "shell/program.h"

namespace ovcurve {

// The file name field of the L and S dialogs, editing `name` in place; empty after Esc.
void EditFileName(Program& p, std::string& name);

}  // namespace ovcurve
